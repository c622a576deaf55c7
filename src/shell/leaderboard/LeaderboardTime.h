#pragma once
// Leaderboard times are whole seconds counted from the start of year 1 in
// the player's local time (date-time ticks of 100 ns divided by 10,000,000),
// the way rounds stamp their posts. The window of the lists is computed from
// the clock here, so posts and queries agree on what "now" is.

#include <cstdint>
#include <functional>

// Seconds from 0001-01-01 00:00 to 1970-01-01 00:00.
constexpr std::int64_t kUnixEpochSecondsSinceYear1 = 62135596800;

// Now, in local time, in whole seconds since the start of year 1.
std::int64_t LocalSecondsSinceYear1Now();

using LeaderboardClock = std::function<std::int64_t()>;  // seconds since year 1

// The time window of the lists, in seconds since year 1. A record lies in it
// when startSeconds < Timestamp <= endSeconds.
struct LeaderboardWindow {
  std::int64_t startSeconds = 0;  // 0: the earliest date-time
  std::int64_t endSeconds = 0;

  bool Contains(std::int64_t timestampSeconds) const {
    return startSeconds < timestampSeconds && timestampSeconds <= endSeconds;
  }

  // endTimeSeconds <= 0: the window ends now; intervalSeconds <= 0: it has no start.
  static LeaderboardWindow Compute(std::int64_t endTimeSeconds, std::int64_t intervalSeconds, std::int64_t nowSeconds);
};
