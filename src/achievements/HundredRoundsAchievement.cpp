/*
 * Uses the number of lines in the round log as the count: with 37 rounds logged and 30 steps
 * stored, the base class reports 7.
 */
#include "achievements/HundredRoundsAchievement.h"

HundredRoundsAchievement::HundredRoundsAchievement()
    : IncrementalAchievement("HundredRoundsAchievement:", GameAchievementTable::RowOf<HundredRoundsAchievement>(),
                             "numOfRoundsAlreadyReported:") {}

int HundredRoundsAchievement::CountFromLog() { return GetNumOfRoundsCompletedFromDataFile(); }

int HundredRoundsAchievement::GetNumOfRoundsCompletedFromDataFile() const { return RoundEndedLineCount(); }
