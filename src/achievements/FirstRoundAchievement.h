#pragma once
// Unlocked by the first finished round of any score.
// Stored under "FIRST_ROUND_ACHIEVEMENT_UNLOCKED".

#include "achievements/OneShotAchievement.h"

class FirstRoundAchievement : public OneShotAchievement {
 public:
  static constexpr const char* FIRST_ROUND_ACHIEVEMENT_UNLOCKED = "FIRST_ROUND_ACHIEVEMENT_UNLOCKED";
  FirstRoundAchievement();
  ~FirstRoundAchievement() override;
  // The rule's object; AchievementsManagerException when there is none.
  static FirstRoundAchievement& getInstance();
  bool HasFinishedARound() const;

 protected:
  bool ConditionHolds() override;
  void BeforeReport() override;

 private:
  static inline FirstRoundAchievement* instance = nullptr;
};
