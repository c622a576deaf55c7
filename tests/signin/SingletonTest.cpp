// The single-instance base: one instance per class, also when two threads
// ask for it the first time at the same moment.

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include "core/Singleton.h"
#include "signin/GPGSAuthProvider.h"
#include "signin/SigninManager.h"

namespace {

std::atomic<int> gRaceProbesMade{0};

// Counts how often it was built; used by no other test.
class RaceProbe : public Singleton<RaceProbe> {
 public:
  int value = 42;

 private:
  friend class Singleton<RaceProbe>;
  RaceProbe() { gRaceProbesMade.fetch_add(1); }
};

TEST(SingletonTest, TwoThreadsAskingAtOnceGetTheSameOneInstance) {
  // Every test starts without single instances, so the first ask makes one.
  gRaceProbesMade = 0;
  std::latch start(2);
  RaceProbe* seen[2] = {nullptr, nullptr};
  auto ask = [&](int slot) {
    start.arrive_and_wait();  // both threads ask as close together as they can
    seen[slot] = &RaceProbe::getInstance();
  };
  std::thread first(ask, 0);
  std::thread second(ask, 1);
  first.join();
  second.join();

  ASSERT_NE(seen[0], nullptr);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(gRaceProbesMade.load(), 1);
  EXPECT_EQ(seen[0]->value, 42) << "the instance is fully built before either thread sees it";
  EXPECT_EQ(&RaceProbe::getInstance(), seen[0]) << "later calls keep the same instance";
}

TEST(SingletonTest, SignInClassesEachHaveTheirOwnInstance) {
  EXPECT_EQ(&SigninManager::getInstance(), &SigninManager::getInstance());
  EXPECT_EQ(&GPGSAuthProvider::getInstance(), &GPGSAuthProvider::getInstance());
  EXPECT_NE(static_cast<void*>(&SigninManager::getInstance()), static_cast<void*>(&GPGSAuthProvider::getInstance()));
}

}  // namespace
