#pragma once
// A hundred finished rounds: every line of the round log counts, unread.
// Goal and stored progress: its row of GameAchievementTable.

#include "achievements/IncrementalAchievement.h"
#include "achievements/RuleInstance.h"

class HundredRoundsAchievement : public IncrementalAchievement, public RuleInstance<HundredRoundsAchievement> {
 public:
  HundredRoundsAchievement();
  int GetNumOfRoundsCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;
};
