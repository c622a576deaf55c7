#pragma once
// Five hundred right answers over all finished rounds.
// Goal and stored progress: its row of GameAchievementTable.

#include "achievements/IncrementalAchievement.h"
#include "achievements/RuleInstance.h"

class FiveHundredAnswersAchievement : public IncrementalAchievement,
                                      public RuleInstance<FiveHundredAnswersAchievement> {
 public:
  FiveHundredAnswersAchievement();
  int GetNumOfAnswersCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;
};
