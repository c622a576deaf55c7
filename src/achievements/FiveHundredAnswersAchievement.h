#pragma once
// Five hundred right answers over all finished rounds.
// Goal 500; stored under "FIVEHUNDRED_ANSWERS_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"
#include "achievements/RuleInstance.h"

class FiveHundredAnswersAchievement : public IncrementalAchievement,
                                      public RuleInstance<FiveHundredAnswersAchievement> {
 public:
  static constexpr const char* FIVEHUNDRED_ANSWERS_STEPS_REPORTED = "FIVEHUNDRED_ANSWERS_STEPS_REPORTED";
  FiveHundredAnswersAchievement();
  int GetNumOfAnswersCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;
};
