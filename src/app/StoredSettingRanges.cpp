/*
 * Collects pointers to the features' stored-setting declarations in one list, so that keys can be
 * read and ranges applied without the caller knowing each value's type. The pointers come in three
 * types held by a variant, and std::visit calls the member of whichever type an entry holds. The
 * list is built anew on each call and owns none of the declarations.
 */
#include "app/StoredSettingRanges.h"


#include "achievements/GameAchievementTable.h"
#include "ads/AdConstants.h"
#include "content/ContentStoredSettings.h"
#include "core/SoundSettings.h"
#include "engine/Settings.h"
#include "puzzle/CONSTANTS.h"
#include "puzzle/HelpfulHintsPanelScript.h"
#include "quiz/QuizStoredSettings.h"
#include "shell/ShellStoredSettings.h"
#include "signin/GPGSAuthProvider.h"
#include "signin/SigninManager.h"

namespace app {
namespace {

// The features' declarations; the achievements' progress comes from their table.
constexpr AnyStoredSetting kDeclared[] = {
    // First-time flags and choices.
    &QuizStoredSettings::kFirstRound,
    &QuizStoredSettings::kLongpressTipShown,
    &QuizStoredSettings::kRatingRequested,
    &ShellStoredSettings::kFirstSignin,
    &ShellStoredSettings::kLastLandedRecord,
    &HelpfulHintsPanelScript::kFirstPuzzleRound,
    &HelpfulHintsPanelScript::kSigninTipShown,
    &GPGSAuthProvider::kSignedInOnceAlready,
    &SigninManager::kSignedInAnonymously,
    &ContentStoredSettings::kUserSelectedLanguage,
    &ContentStoredSettings::kQuestionBankVersion,
    // The player's sound choices.
    &SoundSettings::kMuteMusic,
    &SoundSettings::kMuteSounds,
    &SoundSettings::kSoundVolume,
    // Seconds.
    &CONSTANTS::kPuzzleTimerValue,
    &CONSTANTS::kPuzzleBestTime,
    &AdConstants::kAdSavedTimestamp,
};

}  // namespace

std::vector<AnyStoredSetting> GameStoredSettings() {
  std::vector<AnyStoredSetting> settings;
  // The row is taken by reference because the address of its progress member is kept; the address
  // inside a copy would dangle after each turn of the loop.
  for (const GameAchievementRow& row : GameAchievementTable::Rows()) settings.emplace_back(&row.progress);
  settings.insert(settings.end(), std::begin(kDeclared), std::end(kDeclared));
  return settings;
}

const char* KeyOf(const AnyStoredSetting& setting) {
  return std::visit([](const auto* declared) { return declared->key(); }, setting);
}

// Reaches only what GameStoredSettings lists, so a new setting has to stand in kDeclared or in an
// achievement row to be clamped.
int ClampStoredSettings(engine::Settings& settings) {
  int changed = 0;
  for (const AnyStoredSetting& setting : GameStoredSettings())
    changed += std::visit([&](const auto* declared) { return declared->Clamp(settings); }, setting) ? 1 : 0;
  return changed;
}

}  // namespace app
