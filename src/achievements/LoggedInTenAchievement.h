#pragma once
// Counts drag answers, as the drag-and-drop rule does; its achievement has no
// console entry (a placeholder id), so its reports fail until a deployment
// defines one.
// Goal and stored progress: its row of GameAchievementTable.

#include "achievements/IncrementalAchievement.h"
#include "achievements/RuleInstance.h"

class LoggedInTenAchievement : public IncrementalAchievement, public RuleInstance<LoggedInTenAchievement> {
 public:
  LoggedInTenAchievement();
  int GetNumOfLoggedInAnswersFromDataFile() const;

 protected:
  int CountFromLog() override;
};
