#pragma once
// Ten rounds played at beginner level, whatever the score.
// Goal 10; stored under "BEGINNERS_TEN_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"

class BeginnersTenAchievement : public IncrementalAchievement {
 public:
  std::string BEGINNERS_TEN_STEPS_REPORTED = "BEGINNERS_TEN_STEPS_REPORTED";
  BeginnersTenAchievement();
  int GetNumOfBeginnerRoundsCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;
};
