#include "achievements/FirstRoundAchievement.h"

#include "achievements/AchievementConstants.h"
#include "achievements/AchievementLogFile.h"
#include "achievements/AchievementsManagerException.h"

FirstRoundAchievement::FirstRoundAchievement()
    : OneShotAchievement("FirstRoundAchievement:", "first_round", FIRST_ROUND_ACHIEVEMENT_UNLOCKED, Diagnostics::CheckStarted) {
  if (!instance) instance = this;
}

FirstRoundAchievement::~FirstRoundAchievement() {
  if (instance == this) instance = nullptr;
}

FirstRoundAchievement& FirstRoundAchievement::getInstance() {
  if (!instance) throw AchievementsManagerException("Instance not yet initialized");
  return *instance;
}

bool FirstRoundAchievement::ConditionHolds() { return HasFinishedARound(); }

bool FirstRoundAchievement::HasFinishedARound() const {
  // Any line is a finished round; the lines are not read.
  const auto lines = AchievementLogFile::ReadLines(AchievementConstants::RoundEndedFileName);
  return lines && !lines->empty();
}

void FirstRoundAchievement::BeforeReport() { Info("Reporting...FIRST_ROUND_ACHIEVEMENT"); }
