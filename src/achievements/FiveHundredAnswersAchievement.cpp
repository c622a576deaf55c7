/*
 * Sums the right answers of the logged rounds and gives the total to the base class, which reports
 * what exceeds the stored steps.
 */
#include "achievements/FiveHundredAnswersAchievement.h"

FiveHundredAnswersAchievement::FiveHundredAnswersAchievement()
    : IncrementalAchievement(
          "FiveHundredAnswersAchievement:", GameAchievementTable::RowOf<FiveHundredAnswersAchievement>(),
          "numOfAnswersAlreadyReported:") {}

int FiveHundredAnswersAchievement::CountFromLog() { return GetNumOfAnswersCompletedFromDataFile(); }

int FiveHundredAnswersAchievement::GetNumOfAnswersCompletedFromDataFile() const {
  // The sum starts afresh at each call: rounds of 7, 10 and 4 give 21, and an empty log gives 0.
  int answers = 0;
  ForEachRoundEnded(true, [&](const RoundEndedData& round) {
    answers += round.mNumOfCorrectAns;
    return true;
  });
  return answers;
}
