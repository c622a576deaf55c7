#pragma once
// Deployment settings of cloud messaging:
//   "messaging_token_registration_enabled"  whether the device registers for
//                                           messages at start, so that token
//                                           handlers receive its token (off:
//                                           no token is ever handed out).

namespace engine {
class Config;
}

namespace services {

void DefineMessagingSettings(engine::Config& config);

struct MessagingSettings {
  bool tokenRegistrationEnabled = true;

  static MessagingSettings FromConfig(const engine::Config& config);
};

}  // namespace services
