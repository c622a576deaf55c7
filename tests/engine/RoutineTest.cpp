/*
 * Starts coroutines on one component of a small scene and reads back the strings they append to a
 * shared list, so the order of entries shows when each wait let go. Time moves only as the fixture
 * runs frames or seconds, between the start of a routine and the checks. The world's count of
 * running routines shows that ended ones are dropped.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;

namespace {
class Runner : public engine::Component {
 public:
  std::vector<std::string> steps;
  bool gate = false;

  Routine Frames() {
    steps.push_back("start@" + std::to_string(engine::Time::frameCount()));
    co_await NextFrame{};
    steps.push_back("next@" + std::to_string(engine::Time::frameCount()));
    co_await NextFrame{};
    steps.push_back("after@" + std::to_string(engine::Time::frameCount()));
  }
  Routine Seconds(float s) {
    co_await WaitForSeconds{s};
    steps.push_back("waited");
  }
  Routine Realtime(float s) {
    co_await WaitForSecondsRealtime{s};
    steps.push_back("real");
  }
  Routine Gate() {
    // Captures this rather than a copy of gate, so a change made by the test after the start is
    // seen.
    co_await WaitUntil{[this] { return gate; }};
    steps.push_back("opened");
  }
  Routine Child() {
    steps.push_back("child in");
    co_await WaitForSeconds{0.5f};
    steps.push_back("child out");
  }
  Routine Parent() {
    steps.push_back("parent in");
    co_await Child();
    steps.push_back("parent out");
  }
  Routine Throws() {
    // Waiting first makes the throw happen while a frame resumes the routine, not inside
    // StartCoroutine.
    co_await NextFrame{};
    throw std::runtime_error("download broke");
  }
  Routine StopsItsObject() {
    co_await NextFrame{};
    // Deactivation does not cut off code already running: the routine goes on to its next co_await
    // and is not resumed from there.
    gameObject().SetActive(false);
    steps.push_back("still here");
    co_await NextFrame{};
    steps.push_back("never");
  }
};
}  // namespace

class RoutineTest : public EngineTest {
 protected:
  Runner& runner() { return *mRunner; }
  void SetUp() override {
    LoadScene([this](engine::Scene& s) { mRunner = &s.CreateGameObject("Runner").AddComponent<Runner>(); });
    // Brings the frame count to 1, which is why the first entry below is "start@1".
    RunFrames(1);
  }
  Runner* mRunner = nullptr;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOncePerFrame) {
  runner().StartCoroutine(runner().Frames());
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"start@1"}));
  RunFrames(3);
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"start@1", "next@2", "after@3"}));
  EXPECT_EQ(world().runningRoutineCount(), 0);
}

TEST_F(RoutineTest, WaitsForGameTimeRealTimeAndConditions) {
  runner().StartCoroutine(runner().Seconds(1.0f));
  runner().StartCoroutine(runner().Realtime(1.0f));
  runner().StartCoroutine(runner().Gate());
  engine::Time::SetTimeScale(0.5f);
  RunSeconds(1.1f);  // 1.1 s real, 0.55 s game time
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"real"}));
  // Now 2.1 s real and 1.05 s game time, just past the scaled wait of 1 s.
  RunSeconds(1.0f);
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"real", "waited"}));
  runner().gate = true;
  RunFrames(1);
  EXPECT_EQ(runner().steps.back(), "opened");
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItHasFinished) {
  runner().StartCoroutine(runner().Parent());
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"parent in", "child in"}));
  RunSeconds(0.4f);
  EXPECT_EQ(runner().steps.size(), 2u);
  // 0.7 s in total passes the child's 0.5 s, and the parent resumes without a further call.
  RunSeconds(0.3f);
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"parent in", "child in", "child out", "parent out"}));
}

TEST_F(RoutineTest, StopCoroutineAndDeactivationEndRoutines) {
  const auto handle = runner().StartCoroutine(runner().Seconds(0.5f));
  runner().StopCoroutine(handle);
  runner().StartCoroutine(runner().StopsItsObject());
  RunFrames(60);
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"still here"}));
  EXPECT_EQ(world().runningRoutineCount(), 0);
  // An inactive object cannot start routines.
  EXPECT_EQ(runner().StartCoroutine(runner().Frames()), 0u);
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnErrorInTheLog) {
  runner().StartCoroutine(runner().Throws());
  RunFrames(2);
  EXPECT_TRUE(log.Contains("download broke"));
  EXPECT_EQ(world().runningRoutineCount(), 0);
}

TEST_F(RoutineTest, DestroyingTheOwnerDropsItsRoutines) {
  runner().StartCoroutine(runner().Seconds(0.5f));
  engine::GameObject::Destroy(&runner().gameObject());
  // Destruction completes at the end of a frame, so mRunner dangles from here and only the world
  // may be asked.
  RunFrames(60);
  EXPECT_EQ(world().runningRoutineCount(), 0);
}
