/*
 * Translates the configured language name into the game's numeric choice, stores it and switches
 * the running localization to match.
 */
#include "app/StartLanguage.h"

#include "content/ContentStoredSettings.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "shell/GameController.h"

namespace app {

bool ApplyStartLanguage(const std::string& language) {
  if (language.empty()) return true;
  int choice = 0;
  if (language == engine::Localization::kEnglish) {
    choice = GameController::ENGLISH;
  } else if (language == engine::Localization::kHindi) {
    choice = GameController::HINDI;
  } else {
    engine::Log::Warning("trivora: the configuration names an unknown language \"" + language +
                         "\" (English or Hindi); the stored choice stays");
    return false;
  }
  // An unknown name has already returned, so the stored number and the active language change
  // together or not at all.
  ContentStoredSettings::kUserSelectedLanguage.Set(choice);
  engine::Localization::Shared().SetLanguage(language);
  return true;
}

}  // namespace app
