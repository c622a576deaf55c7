#pragma once
// Unlocked by a round with all ten answers right.
// Stored under "FIRST_TEN_ACHIEVEMENT_UNLOCKED".

#include "achievements/OneShotAchievement.h"

class FirstTenAchievement : public OneShotAchievement {
 public:
  static constexpr const char* FIRST_TEN_ACHIEVEMENT_UNLOCKED = "FIRST_TEN_ACHIEVEMENT_UNLOCKED";
  FirstTenAchievement();
  bool HasPerfectRound() const;

 protected:
  bool ConditionHolds() override;
};
