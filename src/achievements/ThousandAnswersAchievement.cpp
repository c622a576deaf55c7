/*
 * Supplies the incremental base with its progress by summing the right answers of the logged
 * rounds afresh on each call.
 */
#include "achievements/ThousandAnswersAchievement.h"

ThousandAnswersAchievement::ThousandAnswersAchievement()
    : IncrementalAchievement("ThousandAnswersAchievement:", GameAchievementTable::RowOf<ThousandAnswersAchievement>(),
                             "numOfAnswersAlreadyReported:") {}

int ThousandAnswersAchievement::CountFromLog() { return GetNumOfAnswersCompletedFromDataFile(); }

int ThousandAnswersAchievement::GetNumOfAnswersCompletedFromDataFile() const {
  int answers = 0;
  ForEachRoundEnded(true, [&](const RoundEndedData& round) {
    answers += round.mNumOfCorrectAns;
    // Keeps the scan going; stopping early would undercount.
    return true;
  });
  return answers;
}
