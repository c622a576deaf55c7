#pragma once
// The deployment settings that switch a build from the embedded services to
// the cloud ones, all from "trivora.json" (nothing is built in):
//   "firebase_project_id"          the project (log lines only)
//   "firebase_api_key"             the project's web API key (authentication requests)
//   "firebase_auth_url"            Firebase Authentication's REST base, e.g.
//                                  "https://identitytoolkit.googleapis.com/v1";
//                                  empty: the embedded accounts
//   "firebase_token_url"           the secure-token base, e.g. "https://securetoken.googleapis.com/v1"
//   "firebase_database_url"        the Realtime Database, e.g. "https://<db>.firebaseio.com";
//                                  empty: the embedded SQLite database
//   "firebase_request_timeout_seconds", "firebase_request_attempts",
//   "firebase_retry_seconds", "firebase_stream_retry_seconds",
//   "firebase_stream_retry_max_seconds", "firebase_stream_idle_seconds"
//                                  timeouts and bounded retries of every request

#include <string>

namespace engine {
class Config;
}

namespace services {

void DefineCloudSettings(engine::Config& config);

struct CloudSettings {
  std::string projectId;
  std::string apiKey;
  std::string authUrl;
  std::string tokenUrl;
  std::string databaseUrl;
  int timeoutSeconds = 10;
  int attempts = 3;
  double retrySeconds = 0.5;
  double streamRetrySeconds = 0.5;
  double streamRetryMaxSeconds = 30.0;
  int streamIdleSeconds = 90;

  // Cloud accounts need the account address, the token address and the key.
  bool UsesCloudAuth() const { return !authUrl.empty() && !tokenUrl.empty() && !apiKey.empty(); }
  bool UsesCloudDatabase() const { return !databaseUrl.empty(); }

  static CloudSettings FromConfig(const engine::Config& config);
};

}  // namespace services
