#pragma once
// Ten rounds played at intermediate level, whatever the score.
// Goal and stored progress: its row of GameAchievementTable.

#include "achievements/IncrementalAchievement.h"

class IntermediateTenAchievement : public IncrementalAchievement {
 public:
  IntermediateTenAchievement();
  int GetNumOfIntermediateRoundsCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;
};
