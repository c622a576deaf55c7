#include "services/firebase/app/ServiceWorker.h"

#include <utility>

#include "engine/MainThreadDispatcher.h"

namespace services {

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

}  // namespace services
