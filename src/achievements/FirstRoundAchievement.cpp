#include "achievements/FirstRoundAchievement.h"

FirstRoundAchievement::FirstRoundAchievement()
    : OneShotAchievement("FirstRoundAchievement:", GameAchievementTable::RowOf<FirstRoundAchievement>(),
                         Diagnostics::CheckStarted) {}

bool FirstRoundAchievement::ConditionHolds() { return HasFinishedARound(); }

bool FirstRoundAchievement::HasFinishedARound() const {
  // Any line is a finished round; the lines are not read.
  return RoundEndedLineCount() > 0;
}

void FirstRoundAchievement::BeforeReport() { Info("Reporting...FIRST_ROUND_ACHIEVEMENT"); }
