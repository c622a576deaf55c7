/*
 * Checks the calls a component schedules by name: a single delayed call, a repeating one,
 * cancelling, and what a paused clock or a destroyed owner does to them. Caller registers its
 * methods by name and notes the game time whenever one runs. The tests schedule calls, run
 * simulated time and read those notes, so the delays are measured in game time, not real time.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

using engine::Component;
using engine::GameObject;

namespace {
// Records the game time of every call of its named methods.
class Caller : public Component {
 public:
  std::vector<std::pair<std::string, float>> calls;
  Caller() {
    // The lambda copies the pointer name, not the text; that suffices because it points to a
    // string literal, which lives as long as the program.
    for (const char* name : {"ShowScoreScreen", "Tick", "Other"})
      RegisterMethod(name, [this, name] { calls.emplace_back(name, engine::Time::time()); });
  }
  using Component::RegisterMethod;
};
}  // namespace

class TimedCallTest : public EngineTest {
 protected:
  // Looks the object up anew and dereferences the result, so it must not be used once "Caller" is
  // destroyed.
  Caller& caller() { return *world().Find("Caller")->GetComponent<Caller>(); }
  void SetUp() override { LoadScene([](engine::Scene& s) { s.CreateGameObject("Caller").AddComponent<Caller>(); }); }
};

TEST_F(TimedCallTest, InvokeRunsOnceAfterItsDelayInGameTime) {
  caller().Invoke("ShowScoreScreen", 3.5f);
  EXPECT_TRUE(caller().IsInvoking("ShowScoreScreen"));
  RunSeconds(3.4f);
  EXPECT_TRUE(caller().calls.empty());
  RunSeconds(0.2f);
  ASSERT_EQ(caller().calls.size(), 1u);
  EXPECT_GE(caller().calls[0].second, 3.5f);
  // The call runs on a frame, so it may come up to one frame of 1/60 s late; 1e-4 allows for
  // rounding.
  EXPECT_LT(caller().calls[0].second, 3.5f + 1.0f / 60.0f + 1e-4f);
  EXPECT_FALSE(caller().IsInvoking("ShowScoreScreen"));
  RunSeconds(5);
  EXPECT_EQ(caller().calls.size(), 1u);
}

TEST_F(TimedCallTest, InvokesFireInDueOrderAndCancelStopsOnlyTheNamedOne) {
  // Scheduled out of due order, so the result shows sorting by delay: 0.25 before 0.5.
  caller().Invoke("Other", 0.5f);
  caller().Invoke("ShowScoreScreen", 0.25f);
  caller().Invoke("Tick", 0.4f);
  caller().CancelInvoke("Tick");
  RunSeconds(1);
  ASSERT_EQ(caller().calls.size(), 2u);
  EXPECT_EQ(caller().calls[0].first, "ShowScoreScreen");
  EXPECT_EQ(caller().calls[1].first, "Other");
}

TEST_F(TimedCallTest, InvokeRepeatingKeepsItsRhythmUntilCancelled) {
  caller().InvokeRepeating("Tick", 0.5f, 1.0f);
  RunSeconds(3.6f);  // 0.5, 1.5, 2.5, 3.5
  EXPECT_EQ(caller().calls.size(), 4u);
  caller().CancelInvoke();
  RunSeconds(3);
  EXPECT_EQ(caller().calls.size(), 4u);
}

TEST_F(TimedCallTest, TimeScaleZeroHoldsInvokesBack) {
  caller().Invoke("Tick", 0.5f);
  engine::Time::SetTimeScale(0);
  RunSeconds(2);
  EXPECT_TRUE(caller().calls.empty());
  // The scale is set through a static function, so it outlives the component. The 2 s at scale
  // zero counted for nothing; 0.6 s now passes the 0.5 s delay.
  engine::Time::SetTimeScale(1);
  RunSeconds(0.6f);
  EXPECT_EQ(caller().calls.size(), 1u);
}

TEST_F(TimedCallTest, DestroyedComponentNeverGetsItsCallAndUnknownNamesAreReported) {
  caller().Invoke("Nope", 0.1f);
  RunSeconds(0.2f);
  EXPECT_TRUE(log.Contains("Nope"));
  caller().Invoke("Tick", 0.5f);
  GameObject::Destroy(world().Find("Caller"));
  RunSeconds(1);  // would crash or call into freed memory if the call survived
  EXPECT_EQ(world().Find("Caller"), nullptr);
}
