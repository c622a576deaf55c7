#pragma once
// The tests' one wait for work that the services' threads hand to the main
// thread: runs what is posted to the main thread's dispatcher, then asks
// `done`, until it holds (true) or `limit` has passed (false). A wait that
// runs out is a failure, so the limit is generous for a loaded machine;
// nothing sleeps for a fixed time.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/MainThreadDispatcher.h"

namespace test_support {

inline bool PumpUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    engine::MainThreadDispatcher::Instance().RunPending();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
}

}  // namespace test_support
