/*
 * Work waits in one locked list, which RunPending takes whole and runs with the lock released.
 */
#include "engine/MainThreadDispatcher.h"

#include "engine/SingleInstance.h"

namespace engine {

MainThreadDispatcher& MainThreadDispatcher::Instance() { return SingleInstance<MainThreadDispatcher>::Get(); }

void MainThreadDispatcher::Post(std::function<void()> work) {
  std::lock_guard lock(mMutex);
  mPending.push_back(std::move(work));
}

int MainThreadDispatcher::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mMutex);
    // The swap empties mPending, so work may call Post without deadlock: if one of three items
    // posts a fourth, three run now and it waits.
    batch.swap(mPending);
  }
  for (auto& work : batch) work();
  return static_cast<int>(batch.size());
}

void MainThreadDispatcher::Discard() {
  std::lock_guard lock(mMutex);
  mPending.clear();
}

bool MainThreadDispatcher::HasPending() const {
  std::lock_guard lock(mMutex);
  return !mPending.empty();
}

}  // namespace engine
