/*
 * Counts right answers to DROPPABLE questions in the answer log and passes the number to the base
 * class for reporting.
 */
#include "achievements/LoggedInTenAchievement.h"

LoggedInTenAchievement::LoggedInTenAchievement()
    : IncrementalAchievement("LoggedInTenAchievement:", GameAchievementTable::RowOf<LoggedInTenAchievement>(),
                             "numOfLoggedInAnswersAlreadyReported:") {}

int LoggedInTenAchievement::CountFromLog() { return GetNumOfLoggedInAnswersFromDataFile(); }

// The whole log is counted afresh at each call, so steps from a failed report are included again
// in the next difference.
int LoggedInTenAchievement::GetNumOfLoggedInAnswersFromDataFile() const {
  int answers = 0;
  ForEachRightAnswer(true, [&](const RightAnswerData& answer) {
    if (answer.mType == Question::Type::DROPPABLE) ++answers;
    return true;
  });
  return answers;
}
