#pragma once
// Unlocked by a round of ten right answers played in 30 seconds or less (90 or
// more left).
// Stored progress: its row of GameAchievementTable.

#include "achievements/OneShotAchievement.h"

class ThirtySecondWonderAchievement : public OneShotAchievement {
 public:
  static constexpr float kSecondsLeft = 90.0f;  // at least, on the round's two-minute clock
  ThirtySecondWonderAchievement();
  bool checkFileForUnder30SecRound() const;

 protected:
  bool ConditionHolds() override;
};
