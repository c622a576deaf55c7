/*
 * Connects a concrete rule to the registry, to the log records it checks and to the service it
 * reports to. Start puts the rule on the registry's list and OnDestroy takes it off. During a
 * check, the two ForEach methods for rounds and answers pass through ForEachRecord, which picks
 * the registry's shared copy or a fresh read of the file. SendReport uses the in-flight flag to
 * hold back a second report and the mAlive token to recognise an answer that comes too late.
 */
#include "achievements/AchievementRule.h"

#include "achievements/AchievementConstants.h"
#include "achievements/AchievementLogFile.h"
#include "achievements/AchievementsManager.h"
#include "achievements/GameAchievementIds.h"
#include "engine/Log.h"

// The row is kept by reference, so it must outlive the rule.
AchievementRule::AchievementRule(std::string tag, const GameAchievementRow& row) : mTag(std::move(tag)), mRow(row) {}

std::string AchievementRule::AchievementId() const { return services::GameAchievementIds::IdOf(mRow.name); }

// Without a registry the rule logs an error and stays unregistered. Start does not try again, so
// the registry must exist before the rules start.
void AchievementRule::Start() {
  if (AchievementsManager* registry = AchievementsManager::existing()) {
    registry->RegisterAchievement(this);
    return;
  }
  Error("no achievement registry to register with");
}

void AchievementRule::OnDestroy() {
  if (AchievementsManager* registry = AchievementsManager::existing()) registry->DeRegisterAchievement(this);
  // The rule holds the only lasting shared pointer, so resetting it expires the weak pointers in
  // pending answers from here on, even while the object itself still exists.
  mAlive.reset();
}

void AchievementRule::Info(const std::string& text) const { engine::Log::Info(mTag + text); }

void AchievementRule::Debug(const std::string& text) const { engine::Log::Debug(mTag + text); }

void AchievementRule::Error(const std::string& text) const { engine::Log::Error(mTag + text); }

template <class Record>
void AchievementRule::ForEachLine(const char* fileName, bool logLines,
                                  const std::function<bool(const Record&)>& visit) const {
  const auto lines = AchievementLogFile::ReadLines(fileName);
  if (!lines) return;
  int number = 0;
  for (const std::string& line : *lines) {
    ++number;
    if (logLines) Debug(line);
    const std::optional<Record> record = Record::FromJson(line);
    if (!record) {
      engine::Log::Warning(mTag + "skipping unreadable line " + std::to_string(number) + " of " + fileName);
      continue;
    }
    if (!visit(*record)) return;
  }
}

template <class Record>
void AchievementRule::ForEachRecord(AchievementRecordLog<Record>* shared, const char* fileName, bool logLines,
                                    const std::function<bool(const Record&)>& visit) const {
  // With the detailed diagnostics on, the rule reads the file itself so that
  // each line it reads is logged as it is on disk.
  if (!shared || (logLines && engine::Log::DebugEnabled())) {
    ForEachLine<Record>(fileName, logLines, visit);
    return;
  }
  shared->Refresh();
  for (const Record& record : shared->records())
    if (!visit(record)) return;
}

// Counts lines, not records: with ten lines of which one is unreadable the result is 10, while
// ForEachRoundEnded visits nine.
int AchievementRule::RoundEndedLineCount() const {
  if (AchievementsManager* registry = AchievementsManager::existing()) {
    registry->RoundEndedLog().Refresh();
    return registry->RoundEndedLog().lineCount();
  }
  const auto lines = AchievementLogFile::ReadLines(AchievementConstants::RoundEndedFileName);
  return lines ? static_cast<int>(lines->size()) : 0;
}

void AchievementRule::ForEachRoundEnded(bool logLines, const std::function<bool(const RoundEndedData&)>& visit) const {
  AchievementsManager* registry = AchievementsManager::existing();
  ForEachRecord<RoundEndedData>(registry ? &registry->RoundEndedLog() : nullptr,
                                AchievementConstants::RoundEndedFileName, logLines, visit);
}

void AchievementRule::ForEachRightAnswer(bool logLines,
                                         const std::function<bool(const RightAnswerData&)>& visit) const {
  AchievementsManager* registry = AchievementsManager::existing();
  ForEachRecord<RightAnswerData>(registry ? &registry->RightAnswerLog() : nullptr,
                                 AchievementConstants::RightAnswerFileName, logLines, visit);
}

void AchievementRule::SendReport(const ReportSender& send, std::function<void(bool success)> done) {
  if (mReportInFlight) {
    Info("a report is still awaiting its answer");
    return;
  }
  // Set before the call because send may answer at once; set afterwards, it would overwrite the
  // answer's reset and block later reports. Nothing else clears it, so send has to call its
  // completion on failure too.
  mReportInFlight = true;
  send([this, alive = std::weak_ptr<int>(mAlive), done = std::move(done)](bool success) {
    // Must come before any use of this, which may be gone by the time the answer arrives.
    if (!alive.lock()) return;
    // Cleared before done runs, so that done can itself send the next report.
    mReportInFlight = false;
    done(success);
  });
}
