/*
 * Reports an achievement once its condition holds and stores a flag when the report succeeds.
 * CheckAchievement tests the flag before the condition, so a confirmed rule no longer searches its
 * log.
 */
#include "achievements/OneShotAchievement.h"

#include "services/playgames/PlayGames.h"

OneShotAchievement::OneShotAchievement(std::string tag, const GameAchievementRow& row, Diagnostics diagnostics)
    : AchievementRule(std::move(tag), row), mDiagnostics(diagnostics) {}

bool OneShotAchievement::IsAchievementUnlocked() { return StoredProgress() == 1; }

void OneShotAchievement::CheckAchievement() {
  if (LogsDiagnostics()) Info("CheckAchievement");
  const bool unlocked = IsAchievementUnlocked();
  if (mDiagnostics == Diagnostics::CheckStartedAndFlag) Info(std::string("isUnlocked:") + (unlocked ? "True" : "False"));
  if (unlocked) return;
  if (!ConditionHolds()) return;
  ReportAchievement();
}

void OneShotAchievement::ReportAchievement() {
  // The flag is set only by a successful answer, so a check made while one is awaited would still
  // find the condition true and report twice. Returning before BeforeReport also keeps its message
  // to reports that go out.
  if (IsReportInFlight()) {
    Info("a report is still awaiting its answer");
    return;
  }
  BeforeReport();
  const std::string id = AchievementId();
  SendReport(
      [&id](std::function<void(bool)> completion) {
        services::PlayGames::DefaultInstance().ReportProgress(id, 100.0, std::move(completion));
      },
      [this](bool success) {
        if (!success) {
          Error("Error reporting achievement");
          return;
        }
        // From here on IsAchievementUnlocked returns true; after a failure the flag is unchanged
        // and a later check can report again.
        StoreProgress(1);
        Info(key());
      });
}
