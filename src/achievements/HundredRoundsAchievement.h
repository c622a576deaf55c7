#pragma once
// A hundred finished rounds: every line of the round log counts, unread.
// Goal 100; stored under "HUNDRED_ROUNDS_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"

class HundredRoundsAchievement : public IncrementalAchievement {
 public:
  static constexpr const char* HUNDRED_ROUNDS_STEPS_REPORTED = "HUNDRED_ROUNDS_STEPS_REPORTED";
  HundredRoundsAchievement();
  ~HundredRoundsAchievement() override;
  // The rule's object; AchievementsManagerException when there is none.
  static HundredRoundsAchievement& getInstance();
  int GetNumOfRoundsCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;

 private:
  static inline HundredRoundsAchievement* instance = nullptr;
};
