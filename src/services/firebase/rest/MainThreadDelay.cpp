/*
 * Delays a call by posting a small check to the main-thread dispatcher again and again until a
 * steady-clock deadline has passed, so changes to the system time do not shift the delay.
 */
#include "services/firebase/rest/MainThreadDelay.h"

#include <chrono>
#include <utility>

#include "engine/MainThreadDispatcher.h"

namespace services {
namespace {

// Runs `work` once `due` has come, checking at the start of each frame.
void RunWhenDue(std::chrono::steady_clock::time_point due, std::shared_ptr<bool> alive, std::function<void()> work) {
  engine::MainThreadDispatcher::Instance().Post([due, alive = std::move(alive), work = std::move(work)]() mutable {
    // Tested before the time on each pass, so a cleared flag ends the chain of reposts and the
    // work is dropped uncalled.
    if (!*alive) return;
    if (std::chrono::steady_clock::now() < due) return RunWhenDue(due, std::move(alive), std::move(work));
    work();
  });
}

}  // namespace

void RunOnMainThreadAfter(double seconds, std::shared_ptr<bool> alive, std::function<void()> work) {
  const auto due = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(seconds));
  RunWhenDue(due, std::move(alive), std::move(work));
}

}  // namespace services
