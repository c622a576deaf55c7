#pragma once
// The calendar clock, the one place the game reads the date and time of day
// from (time stamps in the logs and files, the leaderboard's UTC seconds, the
// random seeds that take the millisecond of now, the ads' pacing). Frame and
// game time are the engine's Time; this is the wall clock. Tests set a clock
// of their own (Set) and every test starts on the system clock again (Reset).
// Any thread.

#include <chrono>
#include <functional>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // The millisecond part of now, 0 to 999: what the game seeds draws with.
  static int MillisecondOfNow();
  // Whole UTC seconds since 1970.
  static long long UnixSecondsNow();

  // Tests: `now` answers Now() from here on (an empty function: the system clock).
  static void Set(std::function<TimePoint()> now);
  static void Reset();
};

}  // namespace engine
