/*
 * Meets the unlock condition when the logged rounds hold one with exactly ten right answers and
 * enough time left.
 */
#include "achievements/ThirtySecondWonderAchievement.h"

ThirtySecondWonderAchievement::ThirtySecondWonderAchievement()
    : OneShotAchievement("ThirtySecondWonderAchievement:", GameAchievementTable::RowOf<ThirtySecondWonderAchievement>(),
                         Diagnostics::CheckStartedAndFlag) {}

bool ThirtySecondWonderAchievement::ConditionHolds() { return checkFileForUnder30SecRound(); }

bool ThirtySecondWonderAchievement::checkFileForUnder30SecRound() const {
  bool found = false;
  ForEachRoundEnded(true, [&](const RoundEndedData& round) {
    // Each round overwrites the flag, so the scan has to stop at the first match.
    found = round.mNumOfCorrectAns == 10 && round.mTimeRemaining >= kSecondsLeft;
    return !found;
  });
  return found;
}
