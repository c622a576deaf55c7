#pragma once
// A thousand right answers over all finished rounds.
// Goal and stored progress: its row of GameAchievementTable.

#include "achievements/IncrementalAchievement.h"
#include "achievements/RuleInstance.h"

class ThousandAnswersAchievement : public IncrementalAchievement, public RuleInstance<ThousandAnswersAchievement> {
 public:
  ThousandAnswersAchievement();
  static constexpr const char* kMissingInstanceMessage = "ThousandAnswersAchievement:Instance not yet initialized";
  int GetNumOfAnswersCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;
};
