#pragma once
// Unlocked by a round with all ten answers right.
// Stored progress: its row of GameAchievementTable.

#include "achievements/OneShotAchievement.h"

class FirstTenAchievement : public OneShotAchievement {
 public:
  FirstTenAchievement();
  bool HasPerfectRound() const;

 protected:
  bool ConditionHolds() override;
};
