#include "achievements/ThousandAnswersAchievement.h"

#include "achievements/AchievementsManagerException.h"

ThousandAnswersAchievement::ThousandAnswersAchievement()
    : IncrementalAchievement({"ThousandAnswersAchievement:", "thousand_answers", "THOUSAND_ANSWERS_STEPS_REPORTED", 1000, "numOfAnswersAlreadyReported:"}) {
  if (!instance) instance = this;
}

ThousandAnswersAchievement::~ThousandAnswersAchievement() {
  if (instance == this) instance = nullptr;
}

ThousandAnswersAchievement& ThousandAnswersAchievement::getInstance() {
  if (!instance) throw AchievementsManagerException("ThousandAnswersAchievement:Instance not yet initialized");
  return *instance;
}

int ThousandAnswersAchievement::CountFromLog() { return GetNumOfAnswersCompletedFromDataFile(); }

int ThousandAnswersAchievement::GetNumOfAnswersCompletedFromDataFile() const {
  int answers = 0;
  ForEachRoundEnded(true, [&](const RoundEndedData& round) {
    answers += round.mNumOfCorrectAns;
    return true;
  });
  return answers;
}
