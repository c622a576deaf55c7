/*
 * Answers the time from a replaceable function, or from the system clock while none is set. The
 * other readers go through Now, so Set changes them too; one mutex guards the stored function.
 */
#include "engine/WallClock.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

struct ClockSource {
  std::mutex mutex;
  std::function<WallClock::TimePoint()> now;  // empty: the system clock
};

ClockSource& Source() {
  static ClockSource source;
  return source;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
  ClockSource& source = Source();
  std::function<TimePoint()> now;
  {
    std::lock_guard<std::mutex> lock(source.mutex);
    // Copied so that the call below runs without the lock: a function that calls Set itself would
    // otherwise lock the mutex twice.
    now = source.now;
  }
  return now ? now() : std::chrono::system_clock::now();
}

int WallClock::MillisecondOfNow() {
  const auto sinceEpoch = Now().time_since_epoch();
  // 1234567 ms since the epoch gives 567.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
}

long long WallClock::UnixSecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void WallClock::Set(std::function<TimePoint()> now) {
  ClockSource& source = Source();
  std::lock_guard<std::mutex> lock(source.mutex);
  source.now = std::move(now);
}

void WallClock::Reset() { Set({}); }

}  // namespace engine
