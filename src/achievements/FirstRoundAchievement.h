#pragma once
// Unlocked by the first finished round of any score.
// Stored under "FIRST_ROUND_ACHIEVEMENT_UNLOCKED".

#include "achievements/OneShotAchievement.h"
#include "achievements/RuleInstance.h"

class FirstRoundAchievement : public OneShotAchievement, public RuleInstance<FirstRoundAchievement> {
 public:
  static constexpr const char* FIRST_ROUND_ACHIEVEMENT_UNLOCKED = "FIRST_ROUND_ACHIEVEMENT_UNLOCKED";
  FirstRoundAchievement();
  bool HasFinishedARound() const;

 protected:
  bool ConditionHolds() override;
  void BeforeReport() override;
};
