#include "achievements/LoggedInTenAchievement.h"

#include "achievements/AchievementsManagerException.h"

LoggedInTenAchievement::LoggedInTenAchievement()
    : IncrementalAchievement({"LoggedInTenAchievement:", "logged_in_ten", "LOGGED_IN_TEN_STEPS_REPORTED", 10, "numOfLoggedInAnswersAlreadyReported:"}) {
  if (!instance) instance = this;
}

LoggedInTenAchievement::~LoggedInTenAchievement() {
  if (instance == this) instance = nullptr;
}

LoggedInTenAchievement& LoggedInTenAchievement::getInstance() {
  if (!instance) throw AchievementsManagerException("Instance not yet initialized");
  return *instance;
}

int LoggedInTenAchievement::CountFromLog() { return GetNumOfLoggedInAnswersFromDataFile(); }

int LoggedInTenAchievement::GetNumOfLoggedInAnswersFromDataFile() const {
  int answers = 0;
  ForEachRightAnswer(true, [&](const RightAnswerData& answer) {
    if (answer.mType == Question::Type::DROPPABLE) ++answers;
    return true;
  });
  return answers;
}
