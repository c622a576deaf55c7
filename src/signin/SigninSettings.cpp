/*
 * Keeps the anonymous player's picture address in one process-wide string, filled from the
 * configuration or a setter.
 */
#include "signin/SigninSettings.h"

#include "engine/Config.h"

namespace {

constexpr const char* kAnonymousPictureUrl = "anonymous_picture_url";

// Main thread only, like every game store.
std::string& AnonymousPicture() {
  // Built on first use, so it is ready whichever caller comes first.
  static std::string url;
  return url;
}

}  // namespace

void DefineSigninSettings(engine::Config& config) {
  config.DefineString(kAnonymousPictureUrl, "",
                      "Picture of the anonymous player (http, https or file address); empty: the menu's own picture");
}

void SigninSettings::ApplyConfig(const engine::Config& config) {
  SetAnonymousPictureUrl(config.GetString(kAnonymousPictureUrl));
}

const std::string& SigninSettings::AnonymousPictureUrl() { return AnonymousPicture(); }

// SigninScreen copies the address when constructed, so a later change does not reach an existing
// screen.
void SigninSettings::SetAnonymousPictureUrl(std::string url) { AnonymousPicture() = std::move(url); }

void SigninSettings::Reset() { AnonymousPicture().clear(); }
