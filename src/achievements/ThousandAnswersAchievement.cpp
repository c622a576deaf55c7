#include "achievements/ThousandAnswersAchievement.h"

ThousandAnswersAchievement::ThousandAnswersAchievement()
    : IncrementalAchievement({"ThousandAnswersAchievement:", "thousand_answers", "THOUSAND_ANSWERS_STEPS_REPORTED",
                              1000, "numOfAnswersAlreadyReported:"}) {}

int ThousandAnswersAchievement::CountFromLog() { return GetNumOfAnswersCompletedFromDataFile(); }

int ThousandAnswersAchievement::GetNumOfAnswersCompletedFromDataFile() const {
  int answers = 0;
  ForEachRoundEnded(true, [&](const RoundEndedData& round) {
    answers += round.mNumOfCorrectAns;
    return true;
  });
  return answers;
}
