#pragma once
// Unlocked when the device's first three rounds were played at beginner,
// intermediate and expert level, in that order; later rounds are not looked
// at.
// Stored progress: its row of GameAchievementTable.

#include "achievements/OneShotAchievement.h"

class ExpertStarterAchievement : public OneShotAchievement {
 public:
  ExpertStarterAchievement();
  bool checkFileForAchievement() const;

 protected:
  bool ConditionHolds() override;
};
