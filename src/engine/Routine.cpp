/*
 * Turns each co_await inside a routine into a RoutineWait record in its promise, which tells the
 * scheduler when to resume it. Time and frame waits read their start from the current context, so
 * the scheduler must set that before it runs a routine.
 */
#include "engine/Routine.h"

#include <stdexcept>

namespace engine {
namespace detail {

// Returns a reference to the pointer itself, so the scheduler can both set and clear it. All
// threads share the one pointer.
RoutineContext*& RoutineContext::Current() {
  static RoutineContext* current = nullptr;
  return current;
}

namespace {
RoutineContext& Context() {
  RoutineContext* context = RoutineContext::Current();
  if (!context) throw std::logic_error("a routine waited outside the engine's routine scheduler");
  return *context;
}
}  // namespace

}  // namespace detail

using Awaiter = Routine::promise_type::Awaiter;

Awaiter Routine::promise_type::await_transform(NextFrame) {
  wait = {};
  wait.kind = RoutineWait::Kind::NextFrame;
  wait.afterFrame = detail::Context().FrameCount();
  return {this, false};
}

Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = {};
  wait.kind = RoutineWait::Kind::GameTime;
  // A deadline, not a countdown: 1.5 seconds asked for at game time 10 resumes at 11.5 or later.
  wait.untilTime = detail::Context().GameTime() + w.seconds;
  return {this, false};
}

Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = {};
  wait.kind = RoutineWait::Kind::RealTime;
  wait.untilTime = detail::Context().RealTime() + w.seconds;
  return {this, false};
}

Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = {};
  // A condition already true does not suspend, like the engines we follow.
  if (w.condition && w.condition()) return {this, true};
  wait.kind = RoutineWait::Kind::Condition;
  wait.condition = std::move(w.condition);
  return {this, false};
}

Awaiter Routine::promise_type::await_transform(Routine child) {
  wait = {};
  const RoutineHandle handle = detail::Context().StartNested(std::move(child));
  // Handle 0 means the child finished during StartNested, so the parent carries on without
  // suspending.
  if (handle == 0) return {this, true};
  wait.kind = RoutineWait::Kind::Child;
  wait.child = handle;
  return {this, false};
}

}  // namespace engine
