#pragma once
// Ten flags dragged onto their states: drag answers whose question speaks of a
// flag, in any case.
// Goal 10; stored under "FLAGSPERT_TEN_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"

class FlagspertTenAchievement : public IncrementalAchievement {
 public:
  static constexpr const char* FLAGSPERT_TEN_STEPS_REPORTED = "FLAGSPERT_TEN_STEPS_REPORTED";
  FlagspertTenAchievement();
  ~FlagspertTenAchievement() override;
  // The rule's object; AchievementsManagerException when there is none.
  static FlagspertTenAchievement& getInstance();
  int GetNumOfFlagAnswersFromDataFile() const;

 protected:
  int CountFromLog() override;

 private:
  static inline FlagspertTenAchievement* instance = nullptr;
};
