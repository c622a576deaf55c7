#include "achievements/HundredRoundsAchievement.h"

#include "achievements/AchievementConstants.h"
#include "achievements/AchievementLogFile.h"
#include "achievements/AchievementsManagerException.h"

HundredRoundsAchievement::HundredRoundsAchievement()
    : IncrementalAchievement({"HundredRoundsAchievement:", "hundred_rounds", "HUNDRED_ROUNDS_STEPS_REPORTED", 100, "numOfRoundsAlreadyReported:"}) {
  if (!instance) instance = this;
}

HundredRoundsAchievement::~HundredRoundsAchievement() {
  if (instance == this) instance = nullptr;
}

HundredRoundsAchievement& HundredRoundsAchievement::getInstance() {
  if (!instance) throw AchievementsManagerException("Instance not yet initialized");
  return *instance;
}

int HundredRoundsAchievement::CountFromLog() { return GetNumOfRoundsCompletedFromDataFile(); }

int HundredRoundsAchievement::GetNumOfRoundsCompletedFromDataFile() const {
  const auto lines = AchievementLogFile::ReadLines(AchievementConstants::RoundEndedFileName);
  return lines ? static_cast<int>(lines->size()) : 0;
}
