#pragma once
// Leaderboard times are whole seconds counted from the start of year 1 in
// UTC (date-time ticks of 100 ns divided by 10,000,000), the way rounds
// stamp their posts. One board is shared by players in every time zone, and
// a player who travels keeps posting to the same record, so a stamp must
// mean the same moment wherever it was written and wherever it is read. The
// window of the lists is computed from the clock here, so posts and queries
// agree on what "now" is.
//
// Records posted before stamps were kept in UTC hold the poster's local
// time instead; they stay readable: the open window (every record posted up
// to now, the default) also takes the stamps that are up to the widest zone
// offset ahead of UTC. A window limited in time stays exact.

#include <cstdint>
#include <functional>

// Seconds from 0001-01-01 00:00 to 1970-01-01 00:00.
constexpr std::int64_t kUnixEpochSecondsSinceYear1 = 62135596800;
// How far a local-time stamp can run ahead of UTC: UTC+14 is the easternmost
// zone (Line Islands).
constexpr std::int64_t kLocalStampLeadSeconds = 14 * 3600;

// Now, in UTC, in whole seconds since the start of year 1.
std::int64_t UtcSecondsSinceYear1Now();

using LeaderboardClock = std::function<std::int64_t()>;  // seconds since year 1, UTC

// The time window of the lists, in seconds since year 1. A record lies in it
// when startSeconds < Timestamp <= endSeconds; in the open window (ending
// now, with no start) a stamp up to kLocalStampLeadSeconds later still lies
// in it (a local-time stamp of a zone east of UTC, written up to now).
struct LeaderboardWindow {
  std::int64_t startSeconds = 0;  // 0: the earliest date-time
  std::int64_t endSeconds = 0;
  bool takesLocalStamps = false;  // the open window: up to now, no start

  bool Contains(std::int64_t timestampSeconds) const {
    const std::int64_t latest = takesLocalStamps ? endSeconds + kLocalStampLeadSeconds : endSeconds;
    return startSeconds < timestampSeconds && timestampSeconds <= latest;
  }

  // endTimeSeconds <= 0: the window ends now; intervalSeconds <= 0: it has no start.
  static LeaderboardWindow Compute(std::int64_t endTimeSeconds, std::int64_t intervalSeconds, std::int64_t nowSeconds);
};
