/*
 * Counts the logged rounds whose grade is LEVEL_2 and passes the number to the base class, which
 * reports the part not yet confirmed.
 */
#include "achievements/IntermediateTenAchievement.h"

IntermediateTenAchievement::IntermediateTenAchievement()
    : IncrementalAchievement("IntermediateTenAchievement:", GameAchievementTable::RowOf<IntermediateTenAchievement>(),
                             "numOfRoundsAlreadyReported:") {}

int IntermediateTenAchievement::CountFromLog() { return GetNumOfIntermediateRoundsCompletedFromDataFile(); }

int IntermediateTenAchievement::GetNumOfIntermediateRoundsCompletedFromDataFile() const {
  int rounds = 0;
  ForEachRoundEnded(true, [&](const RoundEndedData& round) {
    if (round.mGrade == Question::grade::LEVEL_2) ++rounds;
    // Returning true keeps the walk going, since the count needs the whole log; levels 2, 1, 2
    // give 2.
    return true;
  });
  return rounds;
}
