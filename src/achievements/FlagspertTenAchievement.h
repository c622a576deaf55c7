#pragma once
// Ten flags dragged onto their places: drag answers whose question speaks of a
// flag, "flag" in any case or the Hindi झंडा.
// Goal and stored progress: its row of GameAchievementTable.

#include "achievements/IncrementalAchievement.h"
#include "achievements/RuleInstance.h"

class FlagspertTenAchievement : public IncrementalAchievement, public RuleInstance<FlagspertTenAchievement> {
 public:
  FlagspertTenAchievement();
  int GetNumOfFlagAnswersFromDataFile() const;

 protected:
  int CountFromLog() override;
};
