#pragma once
// A thousand right answers over all finished rounds.
// Goal 1000; stored under "THOUSAND_ANSWERS_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"
#include "achievements/RuleInstance.h"

class ThousandAnswersAchievement : public IncrementalAchievement, public RuleInstance<ThousandAnswersAchievement> {
 public:
  static constexpr const char* THOUSAND_ANSWERS_STEPS_REPORTED = "THOUSAND_ANSWERS_STEPS_REPORTED";
  ThousandAnswersAchievement();
  static constexpr const char* kMissingInstanceMessage = "ThousandAnswersAchievement:Instance not yet initialized";
  int GetNumOfAnswersCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;
};
