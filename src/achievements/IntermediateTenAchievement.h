#pragma once
// Ten rounds played at intermediate level, whatever the score.
// Goal 10; stored under "INTERMEDIATE_TEN_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"

class IntermediateTenAchievement : public IncrementalAchievement {
 public:
  std::string INTERMEDIATE_TEN_STEPS_REPORTED = "INTERMEDIATE_TEN_STEPS_REPORTED";
  IntermediateTenAchievement();
  int GetNumOfIntermediateRoundsCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;
};
