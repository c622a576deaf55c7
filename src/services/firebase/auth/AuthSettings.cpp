#include "services/firebase/auth/AuthSettings.h"

#include "engine/Config.h"

namespace services {

void DefineAuthSettings(engine::Config& config) {
  config.DefineBool("auth_sign_in_fails", false,
                    "The cloud account service refuses every sign-in and link (to try the failure paths)");
}

AuthSettings AuthSettings::FromConfig(const engine::Config& config) { return {config.GetBool("auth_sign_in_fails")}; }

}  // namespace services
