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
//
// Built single-threaded (the browser build), the work runs on the main loop
// instead: posted work waits for the start of the next frame, in posting
// order, exactly as a worker that answers quickly would run it.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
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
  bool IsWorkerThread() const;

 private:
  void Loop();
  // Single-threaded: runs what is queued now (on the main thread).
  void Drain();

  std::mutex mMutex;
  std::condition_variable mWake;
  std::deque<std::function<void()>> mQueue;
  bool mStopping = false;
#if TRIVORA_SINGLE_THREADED
  bool mDrainPosted = false;  // a Drain waits on the main loop
  bool mDraining = false;     // the queued work is running
#endif
  // Single-threaded: a Drain on the main loop checks that its worker still exists.
  std::shared_ptr<ServiceWorker*> mSelf = std::make_shared<ServiceWorker*>(this);
  std::thread mThread;  // last: starts once the queue exists
};

}  // namespace services
