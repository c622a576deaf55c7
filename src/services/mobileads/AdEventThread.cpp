/*
 * Runs queued work one piece at a time, in posting order, in one of two builds. The
 * single-threaded one empties the queue from a callback on the main-thread dispatcher; the other
 * has a worker thread that sleeps on a condition variable. Both move a piece out of the queue
 * before calling it, so the work may itself post more.
 */
#include "services/mobileads/AdEventThread.h"

#include "engine/MainThreadDispatcher.h"

namespace services {

#if TRIVORA_SINGLE_THREADED

AdEventThread::AdEventThread() { engine::MainThreadDispatcher::Instance(); }

AdEventThread::~AdEventThread() {
  Stop();
  *mSelf = nullptr;
}

void AdEventThread::Post(std::function<void()> work) {
  if (mStopping) return;
  mQueue.push_back(std::move(work));
  // One waiting callback serves many posts, since Drain loops until the queue is empty.
  if (mDrainPosted) return;
  mDrainPosted = true;
  engine::MainThreadDispatcher::Instance().Post([self = mSelf] {
    if (AdEventThread* events = *self) events->Drain();
  });
}

void AdEventThread::Drain() {
  mDrainPosted = false;
  mRunning = true;
  while (!mQueue.empty() && !mStopping) {
    std::function<void()> work = std::move(mQueue.front());
    mQueue.pop_front();
    work();
  }
  mRunning = false;
}

// Nothing runs beside the caller: what is posted is raised now.
bool AdEventThread::WaitUntilIdle(std::chrono::milliseconds) {
  // Called from inside a running piece, this does not drain again, which would nest one event in
  // another.
  if (!mRunning) Drain();
  return mQueue.empty();
}

void AdEventThread::Stop() {
  mStopping = true;
  mQueue.clear();
}

bool AdEventThread::IsEventThread() const { return mRunning; }

void AdEventThread::Loop() {}

#else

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
  // An empty queue is not enough: the last piece leaves it before it runs.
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
  // A thread cannot join itself, so a Stop() made by an event leaves the join to a later call from
  // another thread.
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

bool AdEventThread::IsEventThread() const { return std::this_thread::get_id() == mThread.get_id(); }

void AdEventThread::Drain() {}

#endif

}  // namespace services
