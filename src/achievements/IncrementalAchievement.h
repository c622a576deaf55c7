#pragma once
// A rule that counts something in a log and sends Play Games the steps it
// has not reported yet. Its row's progress holds the steps Play Games
// confirmed (settings store, integer, default 0; it only grows); once it
// reaches the row's goal the rule no longer reads its log. Each check:
//   1. "<tag>CheckAchievement" and "<tag><label><stored>" (rules that log)
//   2. stored >= goal: stop
//   3. count the log (a missing log counts 0); steps = count - stored
//   4. steps > 0: increment the achievement by the steps
//   5. success: "<tag><key> successfully", store stored + steps;
//      failure: error "<tag><key> failure", nothing stored (the next pass
//      sends the same steps again)
// Steps missed while offline are sent together later, so the stored count
// may pass the goal.

#include <string>

#include "achievements/AchievementRule.h"

class IncrementalAchievement : public AchievementRule {
 public:
  // What the rule was made with, its row's name, key and goal included.
  struct Definition {
    std::string tag;              // "HundredRoundsAchievement:"
    std::string achievementName;  // "hundred_rounds"
    std::string key;              // "HUNDRED_ROUNDS_STEPS_REPORTED"
    int goal = 10;
    // The label of the stored count in step 1 ("numOfRoundsAlreadyReported:");
    // empty: the rule writes no diagnostic lines during a check.
    std::string storedLabel;
  };

  // `row` is the rule's achievement (its goal: the row's steps);
  // `storedLabel` as in Definition.
  IncrementalAchievement(std::string tag, const GameAchievementRow& row, std::string storedLabel);

  void CheckAchievement() override;
  bool IsAchievementUnlocked() override;
  void ReportIncrementalAchievement(int stepsToReport);

  const Definition& definition() const { return mDefinition; }

 protected:
  // The rule's count over its log.
  virtual int CountFromLog() = 0;
  // Whether the rule writes diagnostic lines (the lines it reads included).
  bool LogsDiagnostics() const { return !mDefinition.storedLabel.empty(); }

 private:
  const Definition mDefinition;
};
