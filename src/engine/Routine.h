#pragma once
// Routines: C++20 coroutines that a component starts and the engine resumes
// between frames, after Update. Inside one, wait with
//   co_await NextFrame{};              // resume in the next frame
//   co_await WaitForSeconds{1.5f};     // game time (scaled)
//   co_await WaitForSecondsRealtime{2};// unscaled time
//   co_await WaitUntil{[&] { return done; }};
//   co_await OtherRoutine();           // runs it, resumes when it has finished
// A routine stops when it returns, when its component is destroyed or its
// object deactivated, or through StopCoroutine.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineHandle = std::uint64_t;  // 0 = none

struct NextFrame {};
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};

// What a suspended routine is waiting for.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, Condition, Child };
  Kind kind = Kind::None;
  long long afterFrame = 0;  // NextFrame: resume in a frame later than this
  double untilTime = 0;      // GameTime / RealTime: resume at or after this clock value
  std::function<bool()> condition;
  RoutineHandle child = 0;
};

class Routine;

namespace detail {
// Set by the scheduler while it runs a routine, so that waits can read the
// clocks and nested routines can be scheduled under the same owner.
struct RoutineContext {
  virtual ~RoutineContext() = default;
  virtual long long FrameCount() const = 0;
  virtual double GameTime() const = 0;
  virtual double RealTime() const = 0;
  // Schedules a nested routine; runs it to its first wait. Returns its handle,
  // or 0 if it finished at once.
  virtual RoutineHandle StartNested(Routine routine) = 0;
  static RoutineContext*& Current();
};
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      promise_type* promise;
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForSecondsRealtime w);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(Routine child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : mHandle(h) {}
  Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      mHandle = std::exchange(o.mHandle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  bool valid() const { return static_cast<bool>(mHandle); }
  // Hands the coroutine over to whoever runs it (the scheduler).
  Handle Release() { return std::exchange(mHandle, {}); }

 private:
  void Reset() {
    if (mHandle) mHandle.destroy();
    mHandle = {};
  }
  Handle mHandle;
};

}  // namespace engine
