// The game's one calendar clock: what it answers, from a clock a test sets
// or from the system's.

#include "engine/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using engine::WallClock;
using std::chrono::milliseconds;

WallClock::TimePoint At(long long millisecondsSince1970) { return WallClock::TimePoint(milliseconds(millisecondsSince1970)); }

TEST(WallClockTest, ASetClockAnswersNowItsSecondsAndItsMillisecond) {
  // 999 ms must still be second 0, since the seconds are cut off, not rounded. The last row splits
  // into 1,798,200,000 s and 123 ms.
  const struct {
    long long since1970Ms;
    long long seconds;
    int millisecond;
  } cases[] = {{0, 0, 0}, {999, 0, 999}, {1000, 1, 0}, {1'798'200'000'123, 1'798'200'000, 123}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.since1970Ms);
    WallClock::Set([&] { return At(c.since1970Ms); });
    EXPECT_EQ(WallClock::Now(), At(c.since1970Ms));
    EXPECT_EQ(WallClock::UnixSecondsNow(), c.seconds);
    EXPECT_EQ(WallClock::MillisecondOfNow(), c.millisecond);
  }
  // The clock is shared through static functions and the lambda refers to this test's local table,
  // so it must be replaced before the test returns.
  WallClock::Reset();
}

TEST(WallClockTest, ResetGoesBackToTheSystemClock) {
  WallClock::Set([] { return At(5); });
  WallClock::Reset();
  // The system clock is read on both sides of the call, since its exact value can't be predicted.
  const auto before = std::chrono::system_clock::now();
  const auto now = WallClock::Now();
  const auto after = std::chrono::system_clock::now();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST(WallClockTest, AClockThatMovesIsReadAnewEachTime) {
  long long ms = 1'000;
  // ms is captured by reference, so changing it moves the clock without another Set: 61,250 ms
  // reads as 61 s and 250 ms.
  WallClock::Set([&] { return At(ms); });
  EXPECT_EQ(WallClock::UnixSecondsNow(), 1);
  ms = 61'250;
  EXPECT_EQ(WallClock::UnixSecondsNow(), 61);
  EXPECT_EQ(WallClock::MillisecondOfNow(), 250);
  WallClock::Reset();
}

}  // namespace
