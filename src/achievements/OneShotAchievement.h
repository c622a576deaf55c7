#pragma once
// A rule whose condition on the round log either holds or not. When it
// holds, the achievement is reported complete (100 percent); once Play
// Games confirms, 1 is stored as its row's progress (settings store) and
// the rule stops checking. Each check:
//   1. "<tag>CheckAchievement" (rules that log), and for some rules
//      "<tag>isUnlocked:True" / "False"
//   2. flag set: stop
//   3. the condition holds: report 100.0
//   4. success: store 1, "<tag><key>"; failure: error
//      "<tag>Error reporting achievement", nothing stored (reported again
//      at the next pass)

#include <string>

#include "achievements/AchievementRule.h"

class OneShotAchievement : public AchievementRule {
 public:
  enum class Diagnostics {
    None,                  // no lines during a check
    CheckStarted,          // "<tag>CheckAchievement"
    CheckStartedAndFlag,   // and "<tag>isUnlocked:True"/"False"
  };

  OneShotAchievement(std::string tag, const GameAchievementRow& row, Diagnostics diagnostics);

  void CheckAchievement() override;
  bool IsAchievementUnlocked() override;
  void ReportAchievement();

  // The stored setting's key ("FIRST_ROUND_ACHIEVEMENT_UNLOCKED").
  std::string key() const { return row().progress.key(); }

 protected:
  virtual bool ConditionHolds() = 0;
  // Said just before the report goes out.
  virtual void BeforeReport() {}
  bool LogsDiagnostics() const { return mDiagnostics != Diagnostics::None; }

 private:
  const Diagnostics mDiagnostics;
};
