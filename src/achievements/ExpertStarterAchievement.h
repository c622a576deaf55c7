#pragma once
// Unlocked when the device's first three rounds were played at beginner,
// intermediate and expert level, in that order; later rounds are not looked
// at.
// Stored under "EXPERT_STARTER_ACHIEVEMENT_UNLOCKED".

#include "achievements/OneShotAchievement.h"

class ExpertStarterAchievement : public OneShotAchievement {
 public:
  static constexpr const char* EXPERT_STARTER_ACHIEVEMENT_UNLOCKED = "EXPERT_STARTER_ACHIEVEMENT_UNLOCKED";
  ExpertStarterAchievement();
  bool checkFileForAchievement() const;

 protected:
  bool ConditionHolds() override;
};
