#pragma once
// The thread on which the house-ad network raises its ad events, as a real
// ad SDK does on a thread of its own. Work runs in posting order; Stop()
// (also run by the destructor) drops what has not started and joins.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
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
  bool IsEventThread() const { return std::this_thread::get_id() == mThread.get_id(); }
  void Stop();

 private:
  void Loop();

  std::mutex mMutex;
  std::condition_variable mWorkAvailable;
  std::condition_variable mIdle;
  std::deque<std::function<void()>> mQueue;
  bool mRunning = false;  // a piece of work is under way
  bool mStopping = false;
  std::thread mThread;  // last: starts once the rest exists
};

}  // namespace services
