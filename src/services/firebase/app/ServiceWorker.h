#pragma once
// One background thread that runs a service's work in posting order, where
// a cloud SDK would do it off the main thread (file and account work of the
// embedded services). Work hands its results to the main thread itself
// (services::CompleteOnMainThread). Shared by the services that need one;
// nothing in it is specific to one service.
//
// The destructor runs the work already posted, then joins the thread, so a
// service that owns a worker never dies with its work half done and every
// completion it promised is still posted.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace services {

class ServiceWorker {
 public:
  ServiceWorker();
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // Any thread. Work posted after Stop() runs on the caller's thread at once,
  // so that its completion is still delivered.
  void Post(std::function<void()> work);
  // Runs what is posted, then joins; idempotent.
  void Stop();
  bool IsWorkerThread() const { return std::this_thread::get_id() == mThread.get_id(); }

 private:
  void Loop();

  std::mutex mMutex;
  std::condition_variable mWake;
  std::deque<std::function<void()>> mQueue;
  bool mStopping = false;
  std::thread mThread;  // last: starts once the queue exists
};

}  // namespace services
