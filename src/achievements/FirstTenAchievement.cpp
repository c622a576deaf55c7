/*
 * Looks through the round log for one round with ten right answers and hands the result to the
 * base class, which does the reporting.
 */
#include "achievements/FirstTenAchievement.h"

FirstTenAchievement::FirstTenAchievement()
    : OneShotAchievement("FirstTenAchievement:", GameAchievementTable::RowOf<FirstTenAchievement>(),
                         Diagnostics::CheckStarted) {}

bool FirstTenAchievement::ConditionHolds() { return HasPerfectRound(); }

bool FirstTenAchievement::HasPerfectRound() const {
  bool found = false;
  ForEachRoundEnded(true, [&](const RoundEndedData& round) {
    if (round.mNumOfCorrectAns != 10) return true;
    Info("Found 10/10..Unlocking achievement");
    found = true;
    // Returning false ends the walk, so one perfect round is enough and the line above is written
    // once per search.
    return false;
  });
  return found;
}
