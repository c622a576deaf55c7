#pragma once
// Ten rounds played at beginner level, whatever the score.
// Goal and stored progress: its row of GameAchievementTable.

#include "achievements/IncrementalAchievement.h"

class BeginnersTenAchievement : public IncrementalAchievement {
 public:
  BeginnersTenAchievement();
  int GetNumOfBeginnerRoundsCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;
};
