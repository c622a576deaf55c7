#include "achievements/HundredRoundsAchievement.h"


HundredRoundsAchievement::HundredRoundsAchievement()
    : IncrementalAchievement({"HundredRoundsAchievement:", "hundred_rounds", "HUNDRED_ROUNDS_STEPS_REPORTED", 100,
                              "numOfRoundsAlreadyReported:"}) {}

int HundredRoundsAchievement::CountFromLog() { return GetNumOfRoundsCompletedFromDataFile(); }

int HundredRoundsAchievement::GetNumOfRoundsCompletedFromDataFile() const {
  return RoundEndedLineCount();
}
