#pragma once
// Ten perfect rounds played without a hint or a revealed answer.
// Goal and stored progress: its row of GameAchievementTable.

#include "achievements/IncrementalAchievement.h"

class NoHelpRequiredTenAchievement : public IncrementalAchievement {
 public:
  NoHelpRequiredTenAchievement();
  int GetNumOfRoundsCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;
};
