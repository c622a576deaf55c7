/*
 * Chooses which account service the program runs on and reports that service's token source. When
 * the cloud settings are defined and the cloud check passes, the REST service is built with
 * options copied one by one from CloudSettings. Otherwise the embedded service is built, with the
 * failure switch defined here as its setting.
 */
#include "services/firebase/auth/AuthSettings.h"

#include "engine/Config.h"
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"
#include "services/firebase/auth/RestFirebaseAuth.h"
#include "services/firebase/rest/CloudSettings.h"

namespace services {

void DefineAuthSettings(engine::Config& config) {
  config.DefineBool("auth_sign_in_fails", false,
                    "The cloud account service refuses every sign-in and link (to try the failure paths)");
}

AuthSettings AuthSettings::FromConfig(const engine::Config& config) { return {config.GetBool("auth_sign_in_fails")}; }

}  // namespace services

namespace services {

std::unique_ptr<FirebaseAuth> CreateFirebaseAuth(const engine::Config& config, const std::filesystem::path& dataFolder,
                                                 PlayGamesCodeExchange& playGames, IdTokenSource*& tokens) {
  tokens = nullptr;
  // Tested before CloudSettings is read, so a configuration that never defined the cloud settings
  // goes straight to the embedded service.
  if (config.IsDefined("firebase_auth_url")) {
    const CloudSettings cloud = CloudSettings::FromConfig(config);
    if (cloud.UsesCloudAuth()) {
      RestFirebaseAuth::Options options;
      options.apiKey = cloud.apiKey;
      options.authUrl = cloud.authUrl;
      options.tokenUrl = cloud.tokenUrl;
      options.projectId = cloud.projectId;
      options.timeoutSeconds = cloud.timeoutSeconds;
      options.attempts = cloud.attempts;
      options.retryDelaySeconds = cloud.retrySeconds;
      auto service = std::make_unique<RestFirebaseAuth>(std::move(options), dataFolder);
      // Taken while `service` still owns the object. The pointer does not own it, so it is valid
      // only as long as the returned service lives.
      tokens = service.get();
      return service;
    }
  }
  return std::make_unique<EmbeddedFirebaseAuth>(AuthSettings::FromConfig(config), dataFolder, playGames);
}

}  // namespace services
