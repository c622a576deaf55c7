#include "achievements/HundredRoundsAchievement.h"

#include "achievements/AchievementConstants.h"
#include "achievements/AchievementLogFile.h"

HundredRoundsAchievement::HundredRoundsAchievement()
    : IncrementalAchievement({"HundredRoundsAchievement:", "hundred_rounds", "HUNDRED_ROUNDS_STEPS_REPORTED", 100,
                              "numOfRoundsAlreadyReported:"}) {}

int HundredRoundsAchievement::CountFromLog() { return GetNumOfRoundsCompletedFromDataFile(); }

int HundredRoundsAchievement::GetNumOfRoundsCompletedFromDataFile() const {
  const auto lines = AchievementLogFile::ReadLines(AchievementConstants::RoundEndedFileName);
  return lines ? static_cast<int>(lines->size()) : 0;
}
