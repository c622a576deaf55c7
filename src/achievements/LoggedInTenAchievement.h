#pragma once
// Counts drag answers, as the drag-and-drop rule does; its achievement has no
// console entry (a placeholder id), so its reports fail until a deployment
// defines one.
// Goal 10; stored under "LOGGED_IN_TEN_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"
#include "achievements/RuleInstance.h"

class LoggedInTenAchievement : public IncrementalAchievement, public RuleInstance<LoggedInTenAchievement> {
 public:
  static constexpr const char* LOGGED_IN_TEN_STEPS_REPORTED = "LOGGED_IN_TEN_STEPS_REPORTED";
  LoggedInTenAchievement();
  int GetNumOfLoggedInAnswersFromDataFile() const;

 protected:
  int CountFromLog() override;
};
