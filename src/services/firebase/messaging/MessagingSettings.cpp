/*
 * Declares the one messaging switch, on by default, and reads it back; both functions spell out
 * the key, so renaming it means changing both.
 */
#include "services/firebase/messaging/MessagingSettings.h"

#include "engine/Config.h"

namespace services {

void DefineMessagingSettings(engine::Config& config) {
  config.DefineBool("messaging_token_registration_enabled", true,
                    "Register the device for cloud messages at start (hands its token to the game)");
}

MessagingSettings MessagingSettings::FromConfig(const engine::Config& config) {
  return {config.GetBool("messaging_token_registration_enabled")};
}

}  // namespace services
