/*
 * Declares the cloud keys with their defaults and turns a config into a CloudSettings. Texts pass
 * through as given, while numbers are raised to a lower bound, so users of the struct meet no
 * negative times or counts. An incomplete sign-in setup is logged, yet the settings are still
 * returned.
 */
#include "services/firebase/rest/CloudSettings.h"

#include <algorithm>

#include "engine/Config.h"
#include "engine/Log.h"

namespace services {

// The lower bounds are not declared here; FromConfig applies them. It also spells each key again,
// so a rename has to touch both functions.
void DefineCloudSettings(engine::Config& config) {
  config.DefineString("firebase_project_id", "", "the Firebase project of the cloud services (log lines)");
  config.DefineString("firebase_api_key", "", "the Firebase project's web API key (cloud accounts)");
  config.DefineString("firebase_auth_url", "",
                      "Firebase Authentication REST address (https://identitytoolkit.googleapis.com/v1); empty: "
                      "accounts kept on this device");
  config.DefineString("firebase_token_url", "",
                      "secure-token REST address for renewing sign-ins (https://securetoken.googleapis.com/v1)");
  config.DefineString("firebase_database_url", "",
                      "Firebase Realtime Database address (https://<db>.firebaseio.com); empty: the embedded SQLite "
                      "leaderboard");
  config.DefineInt("firebase_request_timeout_seconds", 10, "seconds one cloud request may take, connection included");
  config.DefineInt("firebase_request_attempts", 3, "tries of a cloud request that gets no answer or a server error");
  config.DefineDouble("firebase_retry_seconds", 0.5, "seconds before a cloud request is tried again (doubling)");
  config.DefineDouble("firebase_stream_retry_seconds", 0.5, "first wait before a dropped live query reconnects");
  config.DefineDouble("firebase_stream_retry_max_seconds", 30.0, "longest wait between live query reconnections");
  config.DefineInt("firebase_stream_idle_seconds", 90, "seconds of silence after which a live query reconnects");
}

CloudSettings CloudSettings::FromConfig(const engine::Config& config) {
  CloudSettings settings;
  settings.projectId = config.GetString("firebase_project_id");
  settings.apiKey = config.GetString("firebase_api_key");
  settings.authUrl = config.GetString("firebase_auth_url");
  settings.tokenUrl = config.GetString("firebase_token_url");
  settings.databaseUrl = config.GetString("firebase_database_url");
  // Zero or a negative number becomes one second.
  settings.timeoutSeconds = std::max(1, config.GetInt("firebase_request_timeout_seconds"));
  // The first try counts, so 1 means no repeats, and 0 is raised to 1.
  settings.attempts = std::max(1, config.GetInt("firebase_request_attempts"));
  // Zero is allowed here and means no pause before a repeat. The stream wait below has a floor of
  // 0.01 instead, which keeps it above zero.
  settings.retrySeconds = std::max(0.0, config.GetDouble("firebase_retry_seconds"));
  settings.streamRetrySeconds = std::max(0.01, config.GetDouble("firebase_stream_retry_seconds"));
  // Uses the first wait as already corrected, so it must come after that line. With a first wait
  // of 5 and a longest of 2, the longest becomes 5.
  settings.streamRetryMaxSeconds =
      std::max(settings.streamRetrySeconds, config.GetDouble("firebase_stream_retry_max_seconds"));
  settings.streamIdleSeconds = std::max(1, config.GetInt("firebase_stream_idle_seconds"));
  // An empty auth address is an ordinary choice and passes silently; the error is for an address
  // given while UsesCloudAuth still says no. The address is kept in the result even then, so a
  // filled authUrl alone does not show that cloud accounts are in use.
  if (!settings.authUrl.empty() && !settings.UsesCloudAuth())
    engine::Log::Error(
        "FirebaseAuth: \"firebase_auth_url\" needs \"firebase_token_url\" and \"firebase_api_key\" too; "
        "accounts stay on this device");
  return settings;
}

}  // namespace services
