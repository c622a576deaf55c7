#pragma once
// Deployment settings of authentication:
//   "auth_sign_in_fails"  the embedded service refuses every sign-in and
//                         link with a Failure, to exercise the game's
//                         failure paths (network faults have their own
//                         switch, the engine's "network_reachable").

#include <filesystem>
#include <memory>

namespace engine {
class Config;
}

namespace services {

class FirebaseAuth;
class IdTokenSource;
class PlayGamesCodeExchange;

void DefineAuthSettings(engine::Config& config);

// The account service the configuration asks for: the cloud one over REST
// when its addresses and key are set (CloudSettings), otherwise the embedded
// one. `tokens` is set to the service's token source (none for the
// embedded service, whose accounts have no tokens). `playGames` must
// outlive the service.
std::unique_ptr<FirebaseAuth> CreateFirebaseAuth(const engine::Config& config, const std::filesystem::path& dataFolder,
                                                 PlayGamesCodeExchange& playGames, IdTokenSource*& tokens);

struct AuthSettings {
  bool signInFails = false;

  static AuthSettings FromConfig(const engine::Config& config);
};

}  // namespace services
