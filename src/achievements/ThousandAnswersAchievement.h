#pragma once
// A thousand right answers over all finished rounds.
// Goal 1000; stored under "THOUSAND_ANSWERS_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"

class ThousandAnswersAchievement : public IncrementalAchievement {
 public:
  static constexpr const char* THOUSAND_ANSWERS_STEPS_REPORTED = "THOUSAND_ANSWERS_STEPS_REPORTED";
  ThousandAnswersAchievement();
  ~ThousandAnswersAchievement() override;
  // The rule's object; AchievementsManagerException when there is none.
  static ThousandAnswersAchievement& getInstance();
  int GetNumOfAnswersCompletedFromDataFile() const;

 protected:
  int CountFromLog() override;

 private:
  static inline ThousandAnswersAchievement* instance = nullptr;
};
