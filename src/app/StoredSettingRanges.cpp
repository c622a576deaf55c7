#include "app/StoredSettingRanges.h"

#include "engine/Settings.h"
#include "puzzle/CONSTANTS.h"
#include "shell/AudioPreferences.h"
#include "shell/GameController.h"

namespace app {
namespace {

// Far beyond any count of rounds or answers, and far from overflowing when
// steps are added to it.
constexpr int kMaxSteps = 999999999;

struct IntRange {
  const char* key;
  int min;
  int max;
};

constexpr IntRange kIntRanges[] = {
    // Incremental achievements: the steps the game service has confirmed.
    {"BEGINNERS_TEN_STEPS_REPORTED", 0, kMaxSteps},
    {"INTERMEDIATE_TEN_STEPS_REPORTED", 0, kMaxSteps},
    {"NO_HELP_REQUIRED_TEN_STEPS_REPORTED", 0, kMaxSteps},
    {"HUNDRED_ROUNDS_STEPS_REPORTED", 0, kMaxSteps},
    {"FIVEHUNDRED_ANSWERS_STEPS_REPORTED", 0, kMaxSteps},
    {"THOUSAND_ANSWERS_STEPS_REPORTED", 0, kMaxSteps},
    {"DRAG_AND_DROP_TEN_STEPS_REPORTED", 0, kMaxSteps},
    {"FLAGSPERT_TEN_STEPS_REPORTED", 0, kMaxSteps},
    {"LOGGED_IN_TEN_STEPS_REPORTED", 0, kMaxSteps},
    // One-shot achievements: 1 once confirmed.
    {"FIRST_ROUND_ACHIEVEMENT_UNLOCKED", 0, 1},
    {"FIRST_TEN_ACHIEVEMENT_UNLOCKED", 0, 1},
    {"ONE_MINUTE_WONDER_ACHIEVEMENT_UNLOCKED", 0, 1},
    {"THIRTY_SECOND_WONDER_ACHIEVEMENT_UNLOCKED", 0, 1},
    {"EXPERT_STARTER_ACHIEVEMENT_UNLOCKED", 0, 1},
    // First-time flags: 0 until done, then 1.
    {GameController::FIRST_ROUND, 0, 1},
    {GameController::FIRST_SIGNIN, 0, 1},
    // The player's sound choices: on/off flags and a volume in percent.
    {AudioPreferences::MUTE_SOUNDS, 0, 1},
    {AudioPreferences::SOUND_VOLUME, 0, 100},
};

struct FloatRange {
  const char* key;
  float min;
  float max;
};

// Seconds; "no best time yet" is the largest.
constexpr FloatRange kFloatRanges[] = {
    {CONSTANTS::PUZZLE_BEST_TIME, 0.0f, CONSTANTS::kNoBestTime},
    {CONSTANTS::PUZZLE_TIMER_VALUE, 0.0f, CONSTANTS::kNoBestTime},
};

}  // namespace

int ClampStoredSettings(engine::Settings& settings) {
  int changed = 0;
  for (const IntRange& range : kIntRanges) changed += settings.ClampInt(range.key, range.min, range.max) ? 1 : 0;
  for (const FloatRange& range : kFloatRanges) changed += settings.ClampFloat(range.key, range.min, range.max) ? 1 : 0;
  return changed;
}

}  // namespace app
