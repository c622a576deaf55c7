/*
 * Compares a rule's count over its log with the steps already confirmed and sends the difference.
 * CheckAchievement works out the steps, ReportIncrementalAchievement sends them, and the
 * completion raises the stored progress, from which the next check starts.
 */
#include "achievements/IncrementalAchievement.h"

#include "services/playgames/PlayGames.h"

// The base class is initialised before mDefinition, so tag is copied there first and moved only
// afterwards.
IncrementalAchievement::IncrementalAchievement(std::string tag, const GameAchievementRow& row, std::string storedLabel)
    : AchievementRule(tag, row),
      mDefinition{std::move(tag), row.name, row.progress.key(), row.totalSteps, std::move(storedLabel)} {}

bool IncrementalAchievement::IsAchievementUnlocked() { return StoredProgress() >= mDefinition.goal; }

void IncrementalAchievement::CheckAchievement() {
  const int stored = StoredProgress();
  if (LogsDiagnostics()) {
    Info("CheckAchievement");
    Info(mDefinition.storedLabel + std::to_string(stored));
  }
  if (stored >= mDefinition.goal) return;
  const int stepsToReport = CountFromLog() - stored;
  // With 7 stored and 9 counted, 2 steps go out; a count equal to or below the stored one sends
  // nothing.
  if (stepsToReport <= 0) return;
  ReportIncrementalAchievement(stepsToReport);
}

void IncrementalAchievement::ReportIncrementalAchievement(int stepsToReport) {
  // The answer stores what was confirmed on top of what was stored when the
  // report went out, not what the store holds by the time it comes back.
  const int storedAtSend = StoredProgress();
  // The sending lambda borrows id and so must run before this method returns; the completion
  // copies its numbers because the answer may come later.
  const std::string id = AchievementId();
  SendReport(
      [&id, stepsToReport](std::function<void(bool)> completion) {
        services::PlayGames::DefaultInstance().IncrementAchievement(id, stepsToReport, std::move(completion));
      },
      [this, stepsToReport, storedAtSend](bool success) {
        if (!success) {
          Error(mDefinition.key + " failure");
          return;
        }
        Info(mDefinition.key + " successfully");
        StoreProgress(storedAtSend + stepsToReport);
      });
}
