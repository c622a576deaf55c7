#pragma once
// Ten flags dragged onto their places: drag answers whose question speaks of a
// flag, "flag" in any case or the Hindi झंडा.
// Goal 10; stored under "FLAGSPERT_TEN_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"
#include "achievements/RuleInstance.h"

class FlagspertTenAchievement : public IncrementalAchievement, public RuleInstance<FlagspertTenAchievement> {
 public:
  static constexpr const char* FLAGSPERT_TEN_STEPS_REPORTED = "FLAGSPERT_TEN_STEPS_REPORTED";
  FlagspertTenAchievement();
  int GetNumOfFlagAnswersFromDataFile() const;

 protected:
  int CountFromLog() override;
};
