/*
 * Searches the round log for one perfect round that was finished with enough time left, and gives
 * the base class a yes or no.
 */
#include "achievements/OneMinuteWonderAchievement.h"

OneMinuteWonderAchievement::OneMinuteWonderAchievement()
    : OneShotAchievement("OneMinuteWonderAchievement:", GameAchievementTable::RowOf<OneMinuteWonderAchievement>(),
                         Diagnostics::CheckStartedAndFlag) {}

bool OneMinuteWonderAchievement::ConditionHolds() { return checkFileForUnder1MinRound(); }

bool OneMinuteWonderAchievement::checkFileForUnder1MinRound() const {
  bool found = false;
  ForEachRoundEnded(true, [&](const RoundEndedData& round) {
    // found is overwritten for each round, so the walk must stop at the first hit or a later round
    // would clear it. Exactly 60 seconds left still counts.
    found = round.mNumOfCorrectAns == 10 && round.mTimeRemaining >= kSecondsLeft;
    return !found;
  });
  return found;
}
