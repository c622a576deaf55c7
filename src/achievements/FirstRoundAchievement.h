#pragma once
// Unlocked by the first finished round of any score.
// Stored progress: its row of GameAchievementTable.

#include "achievements/OneShotAchievement.h"
#include "achievements/RuleInstance.h"

class FirstRoundAchievement : public OneShotAchievement, public RuleInstance<FirstRoundAchievement> {
 public:
  FirstRoundAchievement();
  bool HasFinishedARound() const;

 protected:
  bool ConditionHolds() override;
  void BeforeReport() override;
};
