#pragma once
// Deployment settings of the sign-in flow: the address of the anonymous
// player's picture ("anonymous_picture_url", an http, https or file address).
// Empty, the default: the anonymous player keeps the main menu's own picture.

#include <string>

namespace engine {
class Config;
}

void DefineSigninSettings(engine::Config& config);

class SigninSettings {
 public:
  // Takes the settings from a loaded configuration (start-up).
  static void ApplyConfig(const engine::Config& config);
  static const std::string& AnonymousPictureUrl();
  static void SetAnonymousPictureUrl(std::string url);
  // Back to the defaults (tests).
  static void Reset();
};
