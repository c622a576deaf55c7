#pragma once
// Unlocked by a round of ten right answers with at least 60 seconds left.
// Stored progress: its row of GameAchievementTable.

#include "achievements/OneShotAchievement.h"

class OneMinuteWonderAchievement : public OneShotAchievement {
 public:
  static constexpr float kSecondsLeft = 60.0f;  // at least, on the round's two-minute clock
  OneMinuteWonderAchievement();
  bool checkFileForUnder1MinRound() const;

 protected:
  bool ConditionHolds() override;
};
