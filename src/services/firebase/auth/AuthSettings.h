#pragma once
// Deployment settings of authentication:
//   "auth_sign_in_fails"  the embedded service refuses every sign-in and
//                         link with a Failure, to exercise the game's
//                         failure paths (network faults have their own
//                         switch, the engine's "network_reachable").

namespace engine {
class Config;
}

namespace services {

void DefineAuthSettings(engine::Config& config);

struct AuthSettings {
  bool signInFails = false;

  static AuthSettings FromConfig(const engine::Config& config);
};

}  // namespace services
