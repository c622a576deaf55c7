#pragma once
// Ten perfect rounds played without a hint or a revealed answer.
// Goal 10; stored under "NO_HELP_REQUIRED_TEN_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"

class NoHelpRequiredTenAchievement : public IncrementalAchievement {
 public:
  std::string NO_HELP_REQUIRED_TEN_STEPS_REPORTED = "NO_HELP_REQUIRED_TEN_STEPS_REPORTED";
  NoHelpRequiredTenAchievement();
  int GetNumOfRoundsCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;
};
