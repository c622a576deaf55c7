#pragma once
// The thread on which the house-ad network raises its ad events, as a real
// ad SDK does on a thread of its own. Work runs in posting order; Stop()
// (also run by the destructor) drops what has not started and joins.
// Built single-threaded (the browser build), the events are raised from the
// main loop instead, at the start of the frame after they were posted.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace services {

class AdEventThread {
 public:
  AdEventThread();
  ~AdEventThread();
  AdEventThread(const AdEventThread&) = delete;
  AdEventThread& operator=(const AdEventThread&) = delete;

  // Any thread; refused (dropped) after Stop().
  void Post(std::function<void()> work);
  // Waits until everything posted so far has run, at most `timeout`; true
  // when idle. For scripted runs and tests.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);
  bool IsEventThread() const;
  void Stop();

 private:
  void Loop();
  // Single-threaded: raises what is queued now (on the main thread).
  void Drain();

  std::mutex mMutex;
  std::condition_variable mWorkAvailable;
  std::condition_variable mIdle;
  std::deque<std::function<void()>> mQueue;
  bool mRunning = false;  // a piece of work is under way
  bool mStopping = false;
#if TRIVORA_SINGLE_THREADED
  bool mDrainPosted = false;  // a Drain waits on the main loop
#endif
  // Single-threaded: a Drain on the main loop checks that its thread object still exists.
  std::shared_ptr<AdEventThread*> mSelf = std::make_shared<AdEventThread*>(this);
  std::thread mThread;  // last: starts once the rest exists
};

}  // namespace services
