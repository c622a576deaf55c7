#include "achievements/NoHelpRequiredTenAchievement.h"

NoHelpRequiredTenAchievement::NoHelpRequiredTenAchievement()
    : IncrementalAchievement({"NoHelpRequiredTenAchievement:", "no_help_required_ten", "NO_HELP_REQUIRED_TEN_STEPS_REPORTED", 10, "numOfRoundsAlreadyReported:"}) {}

int NoHelpRequiredTenAchievement::CountFromLog() { return GetNumOfRoundsCompletedFromDataFile(); }

int NoHelpRequiredTenAchievement::GetNumOfRoundsCompletedFromDataFile() const {
  int rounds = 0;
  ForEachRoundEnded(true, [&](const RoundEndedData& round) {
    if (round.mNumOfCorrectAns == 10 && round.mHintsUsedCount == 0 && round.mAnswerUsedCount == 0) ++rounds;
    return true;
  });
  return rounds;
}
