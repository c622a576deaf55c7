#include "achievements/LoggedInTenAchievement.h"

LoggedInTenAchievement::LoggedInTenAchievement()
    : IncrementalAchievement({"LoggedInTenAchievement:", "logged_in_ten", "LOGGED_IN_TEN_STEPS_REPORTED", 10,
                              "numOfLoggedInAnswersAlreadyReported:"}) {}

int LoggedInTenAchievement::CountFromLog() { return GetNumOfLoggedInAnswersFromDataFile(); }

int LoggedInTenAchievement::GetNumOfLoggedInAnswersFromDataFile() const {
  int answers = 0;
  ForEachRightAnswer(true, [&](const RightAnswerData& answer) {
    if (answer.mType == Question::Type::DROPPABLE) ++answers;
    return true;
  });
  return answers;
}
