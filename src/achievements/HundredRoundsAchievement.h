#pragma once
// A hundred finished rounds: every line of the round log counts, unread.
// Goal 100; stored under "HUNDRED_ROUNDS_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"
#include "achievements/RuleInstance.h"

class HundredRoundsAchievement : public IncrementalAchievement, public RuleInstance<HundredRoundsAchievement> {
 public:
  static constexpr const char* HUNDRED_ROUNDS_STEPS_REPORTED = "HUNDRED_ROUNDS_STEPS_REPORTED";
  HundredRoundsAchievement();
  int GetNumOfRoundsCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;
};
