/*
 * Supplies the count for its incremental achievement by walking the whole round log at each call
 * and counting the LEVEL_1 rounds; the visitor returns true for other grades too, since false
 * would end the walk.
 */
#include "achievements/BeginnersTenAchievement.h"

BeginnersTenAchievement::BeginnersTenAchievement()
    : IncrementalAchievement("BeginnersTenAchievement:", GameAchievementTable::RowOf<BeginnersTenAchievement>(), "") {}

int BeginnersTenAchievement::CountFromLog() { return GetNumOfBeginnerRoundsCompletedFromDataFile(); }

int BeginnersTenAchievement::GetNumOfBeginnerRoundsCompletedFromDataFile() const {
  int rounds = 0;
  ForEachRoundEnded(false, [&](const RoundEndedData& round) {
    if (round.mGrade == Question::grade::LEVEL_1) ++rounds;
    return true;
  });
  return rounds;
}
