#include "services/ServiceWorker.h"

#include <utility>

#include "engine/MainThreadDispatcher.h"

namespace services {

#if TRIVORA_SINGLE_THREADED

ServiceWorker::ServiceWorker() { engine::MainThreadDispatcher::Instance(); }

ServiceWorker::~ServiceWorker() {
  Stop();
  *mSelf = nullptr;
}

void ServiceWorker::Post(std::function<void()> work) {
  if (mStopping) {
    work();
    return;
  }
  mQueue.push_back(std::move(work));
  if (mDrainPosted) return;
  mDrainPosted = true;
  engine::MainThreadDispatcher::Instance().Post([self = mSelf] {
    if (ServiceWorker* worker = *self) worker->Drain();
  });
}

void ServiceWorker::Drain() {
  mDrainPosted = false;
  mDraining = true;
  // Work posted while draining runs in this pass too, as a worker thread
  // would run it right after.
  while (!mQueue.empty()) {
    std::function<void()> work = std::move(mQueue.front());
    mQueue.pop_front();
    work();
  }
  mDraining = false;
}

void ServiceWorker::Stop() {
  if (mStopping) return;
  Drain();
  mStopping = true;
}

bool ServiceWorker::IsWorkerThread() const { return mDraining; }

void ServiceWorker::Loop() {}

#else


ServiceWorker::ServiceWorker() {
  // The dispatcher must outlive every worker, including workers held in
  // function-local statics: touching it first makes it die after them.
  engine::MainThreadDispatcher::Instance();
  mThread = std::thread([this] { Loop(); });
}

ServiceWorker::~ServiceWorker() { Stop(); }

void ServiceWorker::Post(std::function<void()> work) {
  {
    std::lock_guard lock(mMutex);
    if (!mStopping) {
      mQueue.push_back(std::move(work));
      mWake.notify_one();
      return;
    }
  }
  work();
}

void ServiceWorker::Stop() {
  {
    std::lock_guard lock(mMutex);
    if (mStopping) return;
    mStopping = true;
    mWake.notify_one();
  }
  if (mThread.joinable()) mThread.join();
}

void ServiceWorker::Loop() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(mMutex);
      mWake.wait(lock, [this] { return mStopping || !mQueue.empty(); });
      if (mQueue.empty()) return;  // stopping and drained
      work = std::move(mQueue.front());
      mQueue.pop_front();
    }
    work();
  }
}

bool ServiceWorker::IsWorkerThread() const { return std::this_thread::get_id() == mThread.get_id(); }

void ServiceWorker::Drain() {}

#endif

}  // namespace services
