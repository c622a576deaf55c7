#include "achievements/FirstRoundAchievement.h"

#include "achievements/AchievementConstants.h"
#include "achievements/AchievementLogFile.h"

FirstRoundAchievement::FirstRoundAchievement()
    : OneShotAchievement("FirstRoundAchievement:", "first_round", FIRST_ROUND_ACHIEVEMENT_UNLOCKED,
                         Diagnostics::CheckStarted) {}

bool FirstRoundAchievement::ConditionHolds() { return HasFinishedARound(); }

bool FirstRoundAchievement::HasFinishedARound() const {
  // Any line is a finished round; the lines are not read.
  const auto lines = AchievementLogFile::ReadLines(AchievementConstants::RoundEndedFileName);
  return lines && !lines->empty();
}

void FirstRoundAchievement::BeforeReport() { Info("Reporting...FIRST_ROUND_ACHIEVEMENT"); }
