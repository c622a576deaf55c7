#pragma once
// The one way from a worker thread to game state: workers post work here, and
// the engine runs it on the main thread at the start of the next frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher {
 public:
  // The game's dispatcher (a SingleInstance), made on first use from any thread.
  static MainThreadDispatcher& Instance();

  // Any thread. The work runs on the main thread, in posting order.
  void Post(std::function<void()> work);
  // Main thread: runs everything posted so far; work posted while running
  // waits for the next call. Returns how many ran.
  int RunPending();
  // Drops work that nobody will run any more (the engine is shutting down).
  void Discard();
  bool HasPending() const;

 private:
  mutable std::mutex mMutex;
  std::vector<std::function<void()>> mPending;
};

}  // namespace engine
