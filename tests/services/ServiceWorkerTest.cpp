/*
 * Checks that posted work runs in order on another thread, and that stopping or destroying the
 * worker finishes it first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "services/ServiceWorker.h"

namespace services {
namespace {

TEST(ServiceWorkerTest, RunsWorkOffTheCallingThreadInPostingOrder) {
  // Declared outside the worker's scope, because the posted work writes to these until the
  // destructor has finished.
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  {
    ServiceWorker worker;
    for (int i = 0; i < 20; ++i)
      worker.Post([&, i] {
        std::lock_guard lock(mutex);
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  }  // the destructor runs what was posted
  ASSERT_EQ(order.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(order[i], i);
  for (const auto& id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(ServiceWorkerTest, WorkPostedAfterStopStillRuns) {
  ServiceWorker worker;
  worker.Stop();
  bool ran = false;
  worker.Post([&] { ran = true; });
  // A plain bool read straight after Post: once stopped, the work must be done before Post
  // returns.
  EXPECT_TRUE(ran);
}

TEST(ServiceWorkerTest, KnowsItsOwnThread) {
  ServiceWorker worker;
  std::atomic<bool> onWorker{false};
  worker.Post([&] { onWorker = worker.IsWorkerThread(); });
  worker.Stop();
  EXPECT_TRUE(onWorker);
  EXPECT_FALSE(worker.IsWorkerThread());
}

}  // namespace
}  // namespace services
