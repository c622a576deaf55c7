/*
 * Counts the rounds that are perfect and were played without help, and leaves it to the base class
 * to report the new ones.
 */
#include "achievements/NoHelpRequiredTenAchievement.h"

NoHelpRequiredTenAchievement::NoHelpRequiredTenAchievement()
    : IncrementalAchievement(
          "NoHelpRequiredTenAchievement:", GameAchievementTable::RowOf<NoHelpRequiredTenAchievement>(),
          "numOfRoundsAlreadyReported:") {}

int NoHelpRequiredTenAchievement::CountFromLog() { return GetNumOfRoundsCompletedFromDataFile(); }

int NoHelpRequiredTenAchievement::GetNumOfRoundsCompletedFromDataFile() const {
  int rounds = 0;
  ForEachRoundEnded(true, [&](const RoundEndedData& round) {
    // All three conditions must hold in the same round: ten right answers with one hint used add
    // nothing. The rounds need not be consecutive.
    if (round.mNumOfCorrectAns == 10 && round.mHintsUsedCount == 0 && round.mAnswerUsedCount == 0) ++rounds;
    return true;
  });
  return rounds;
}
