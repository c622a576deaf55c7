#include "achievements/FiveHundredAnswersAchievement.h"

#include "achievements/AchievementsManagerException.h"

FiveHundredAnswersAchievement::FiveHundredAnswersAchievement()
    : IncrementalAchievement({"FiveHundredAnswersAchievement:", "five_hundred_answers", "FIVEHUNDRED_ANSWERS_STEPS_REPORTED", 500, "numOfAnswersAlreadyReported:"}) {
  if (!instance) instance = this;
}

FiveHundredAnswersAchievement::~FiveHundredAnswersAchievement() {
  if (instance == this) instance = nullptr;
}

FiveHundredAnswersAchievement& FiveHundredAnswersAchievement::getInstance() {
  if (!instance) throw AchievementsManagerException("Instance not yet initialized");
  return *instance;
}

int FiveHundredAnswersAchievement::CountFromLog() { return GetNumOfAnswersCompletedFromDataFile(); }

int FiveHundredAnswersAchievement::GetNumOfAnswersCompletedFromDataFile() const {
  int answers = 0;
  ForEachRoundEnded(true, [&](const RoundEndedData& round) {
    answers += round.mNumOfCorrectAns;
    return true;
  });
  return answers;
}
