#include "services/mobileads/AdEventThread.h"

namespace services {

AdEventThread::AdEventThread() : mThread([this] { Loop(); }) {}

AdEventThread::~AdEventThread() { Stop(); }

void AdEventThread::Post(std::function<void()> work) {
  {
    std::lock_guard lock(mMutex);
    if (mStopping) return;
    mQueue.push_back(std::move(work));
  }
  mWorkAvailable.notify_one();
}

bool AdEventThread::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mMutex);
  return mIdle.wait_for(lock, timeout, [this] { return mQueue.empty() && !mRunning; });
}

void AdEventThread::Stop() {
  {
    std::lock_guard lock(mMutex);
    if (mStopping && !mThread.joinable()) return;
    mStopping = true;
    mQueue.clear();
  }
  mWorkAvailable.notify_all();
  if (mThread.joinable() && !IsEventThread()) mThread.join();
}

void AdEventThread::Loop() {
  std::unique_lock lock(mMutex);
  while (true) {
    mWorkAvailable.wait(lock, [this] { return mStopping || !mQueue.empty(); });
    if (mStopping) break;
    std::function<void()> work = std::move(mQueue.front());
    mQueue.pop_front();
    mRunning = true;
    lock.unlock();
    work();
    lock.lock();
    mRunning = false;
    if (mQueue.empty()) mIdle.notify_all();
  }
  mIdle.notify_all();
}

}  // namespace services
