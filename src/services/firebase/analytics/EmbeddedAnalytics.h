#pragma once
// Analytics on this machine: every accepted event is appended as one JSON
// line to "analytics.jsonl" in the data folder and written to the log
// ("Analytics: event NAME {parameters}"). A line reads
//   {"event":"EndRound","parameters":{"score":7},"time_ms":1718000000000}
// with the wall-clock time in milliseconds since 1970. Lines are appended
// whole under a lock, so events from several threads never interleave.
//
// Any thread; the clock is only called under the service's lock.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>

#include "services/firebase/analytics/Analytics.h"
#include "services/firebase/analytics/AnalyticsSettings.h"

namespace services {

class EmbeddedAnalytics : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // Milliseconds since 1970 (settable so that tests can check the field).
  using Clock = std::function<std::int64_t()>;

  EmbeddedAnalytics(AnalyticsSettings settings, const std::filesystem::path& dataFolder, Clock clock = SystemClock);

  using Analytics::LogEvent;
  void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;

  const std::filesystem::path& File() const { return mFile; }
  static std::int64_t SystemClock();

 private:
  const std::filesystem::path mFile;
  const Clock mClock;
  std::mutex mMutex;
  bool mCollectionEnabled;
};

}  // namespace services
