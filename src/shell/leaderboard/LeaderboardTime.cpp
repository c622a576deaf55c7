#include "shell/leaderboard/LeaderboardTime.h"

#include "engine/WallClock.h"

std::int64_t UtcSecondsSinceYear1Now() {
  // UTC seconds since 1970 whatever the device's zone.
  return kUnixEpochSecondsSinceYear1 + static_cast<std::int64_t>(engine::WallClock::UnixSecondsNow());
}

LeaderboardWindow LeaderboardWindow::Compute(std::int64_t endTimeSeconds, std::int64_t intervalSeconds,
                                             std::int64_t nowSeconds) {
  LeaderboardWindow window;
  window.endSeconds = endTimeSeconds > 0 ? endTimeSeconds : nowSeconds;
  // The earliest date-time is year 1 itself; a window never starts before it.
  window.startSeconds =
      intervalSeconds > 0 && intervalSeconds < window.endSeconds ? window.endSeconds - intervalSeconds : 0;
  window.takesLocalStamps = endTimeSeconds <= 0 && intervalSeconds <= 0;
  return window;
}
