#pragma once
// Five hundred right answers over all finished rounds.
// Goal 500; stored under "FIVEHUNDRED_ANSWERS_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"

class FiveHundredAnswersAchievement : public IncrementalAchievement {
 public:
  static constexpr const char* FIVEHUNDRED_ANSWERS_STEPS_REPORTED = "FIVEHUNDRED_ANSWERS_STEPS_REPORTED";
  FiveHundredAnswersAchievement();
  ~FiveHundredAnswersAchievement() override;
  // The rule's object; AchievementsManagerException when there is none.
  static FiveHundredAnswersAchievement& getInstance();
  int GetNumOfAnswersCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;

 private:
  static inline FiveHundredAnswersAchievement* instance = nullptr;
};
