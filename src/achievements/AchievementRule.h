#pragma once
// What every achievement rule shares: it is a component of the registry's
// object that registers itself when it starts and leaves when destroyed;
// its achievement is its row of the game's achievement table (name, stored
// progress, goal); its achievement id comes from the game's Play Games ids
// (services::GameAchievementIds) by name; and it reads the logs afresh on
// every check, keeping nothing between passes but a report in flight.
//
// A report already awaiting its answer is not sent again by a later pass:
// Play Games would otherwise add the same steps twice. Answers that arrive
// after the rule is gone are dropped. Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "achievements/Achievement.h"
#include "achievements/AchievementRecordLog.h"
#include "achievements/GameAchievementTable.h"
#include "achievements/RightAnswerData.h"
#include "achievements/RoundEndedData.h"
#include "engine/Component.h"

class AchievementRule : public engine::Component, public Achievement {
 public:
  // `tag` is the class name and a colon; `row` its achievement's row
  // (GameAchievementTable::RowOf<Rule>()).
  AchievementRule(std::string tag, const GameAchievementRow& row);

  const std::string& tag() const { return mTag; }
  const GameAchievementRow& row() const { return mRow; }
  // The Play Games id this rule reports to.
  std::string AchievementId() const;
  bool IsReportInFlight() const { return mReportInFlight; }

 protected:
  void Start() override;
  void OnDestroy() override;

  // The progress Play Games confirmed, as stored (the row's setting).
  int StoredProgress() const { return mRow.progress.Get(); }
  void StoreProgress(int value) const { mRow.progress.Set(value); }
  void Info(const std::string& text) const;
  void Error(const std::string& text) const;
  // A detailed diagnostic line, written only when debug lines are enabled.
  void Debug(const std::string& text) const;

  // Visits the records of a log from the first; `visit` returns false to
  // stop. The records come from the registry's copy of the log, read once
  // for all rules; with debug lines enabled, `logLines` rules read the file
  // themselves and log each line after the tag. Unreadable lines are skipped
  // with a warning. A missing file is an empty log.
  void ForEachRoundEnded(bool logLines, const std::function<bool(const RoundEndedData&)>& visit) const;
  void ForEachRightAnswer(bool logLines, const std::function<bool(const RightAnswerData&)>& visit) const;
  // The lines of "ROUND_ENDED_DATA", readable or not (0 when missing).
  int RoundEndedLineCount() const;

  // Sends a report through `send` unless one is in flight; `done` gets the
  // success flag on the main thread while this rule lives.
  using ReportSender = std::function<void(std::function<void(bool)> completion)>;
  void SendReport(const ReportSender& send, std::function<void(bool success)> done);

 private:
  template <class Record>
  void ForEachRecord(AchievementRecordLog<Record>* shared, const char* fileName, bool logLines,
                     const std::function<bool(const Record&)>& visit) const;
  template <class Record>
  void ForEachLine(const char* fileName, bool logLines, const std::function<bool(const Record&)>& visit) const;

  const std::string mTag;
  const GameAchievementRow& mRow;
  bool mReportInFlight = false;
  std::shared_ptr<int> mAlive = std::make_shared<int>(0);  // watched by report answers
};
