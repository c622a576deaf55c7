/*
 * Checks whether the log opens with three rounds at the levels listed in kOrder. The base class
 * asks ConditionHolds during a check, and that walks the log until a mismatch or the third match.
 */
#include "achievements/ExpertStarterAchievement.h"

ExpertStarterAchievement::ExpertStarterAchievement()
    : OneShotAchievement("ExpertStarterAchievement:", GameAchievementTable::RowOf<ExpertStarterAchievement>(),
                         Diagnostics::None) {}

bool ExpertStarterAchievement::ConditionHolds() { return checkFileForAchievement(); }

// Levels 1, 2, 3 give matched == 3 and true; levels 1, 3 stop at the second round with inOrder
// false. With fewer than three rounds inOrder can stay true, so the count must be tested too.
bool ExpertStarterAchievement::checkFileForAchievement() const {
  static constexpr Question::grade kOrder[] = {Question::grade::LEVEL_1, Question::grade::LEVEL_2,
                                               Question::grade::LEVEL_3};
  int matched = 0;
  bool inOrder = true;
  ForEachRoundEnded(false, [&](const RoundEndedData& round) {
    // matched is the index of the round being read; returning false at 3 keeps it inside kOrder.
    inOrder = round.mGrade == kOrder[matched];
    ++matched;
    return inOrder && matched < 3;
  });
  return inOrder && matched == 3;
}
