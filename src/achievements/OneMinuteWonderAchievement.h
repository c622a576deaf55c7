#pragma once
// Unlocked by a round of ten right answers with at least 60 seconds left.
// Stored under "ONE_MINUTE_WONDER_ACHIEVEMENT_UNLOCKED".

#include "achievements/OneShotAchievement.h"

class OneMinuteWonderAchievement : public OneShotAchievement {
 public:
  static constexpr const char* ONE_MINUTE_WONDER_ACHIEVEMENT_UNLOCKED = "ONE_MINUTE_WONDER_ACHIEVEMENT_UNLOCKED";
  static constexpr float kSecondsLeft = 60.0f;  // at least, on the round's two-minute clock
  OneMinuteWonderAchievement();
  bool checkFileForUnder1MinRound() const;

 protected:
  bool ConditionHolds() override;
};
