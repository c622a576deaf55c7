#include "shell/leaderboard/LeaderboardTime.h"

#include <ctime>

std::int64_t LocalSecondsSinceYear1Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff: the local zone's offset east of UTC in seconds (India: +19800).
  return kUnixEpochSecondsSinceYear1 + static_cast<std::int64_t>(now) + static_cast<std::int64_t>(local.tm_gmtoff);
}

LeaderboardWindow LeaderboardWindow::Compute(std::int64_t endTimeSeconds, std::int64_t intervalSeconds,
                                             std::int64_t nowSeconds) {
  LeaderboardWindow window;
  window.endSeconds = endTimeSeconds > 0 ? endTimeSeconds : nowSeconds;
  // The earliest date-time is year 1 itself; a window never starts before it.
  window.startSeconds =
      intervalSeconds > 0 && intervalSeconds < window.endSeconds ? window.endSeconds - intervalSeconds : 0;
  return window;
}
