// The application paused and resumed: who hears it, how often, and what
// happens to the clocks meanwhile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/PauseListener.h"
#include "engine/Routine.h"

using engine::GameObject;
using engine::PauseReason;
using engine::Scene;

namespace {

// Three listeners, each writing to its own vector: one on an active object, one on a deactivated
// object, one disabled itself.
class ApplicationPauseTest : public EngineTest {
 protected:
  std::vector<bool> active, inactive, disabled;

  void SetUp() override {
    LoadScene([this](Scene& s) {
      s.CreateGameObject("Active").AddComponent<PauseListener>(active);
      GameObject& hidden = s.CreateGameObject("Hidden");
      hidden.AddComponent<PauseListener>(inactive);
      hidden.SetActive(false);
      s.CreateGameObject("Switched off").AddComponent<PauseListener>(disabled).SetEnabled(false);
    });
    RunFrames(1);
  }
};

// Four calls give two notifications: setting or releasing a reason a second time changes nothing,
// so the list is exactly {true, false}.
TEST_F(ApplicationPauseTest, OnlyActiveEnabledComponentsHearEachChangeOnce) {
  engine.SetPaused(PauseReason::Window, true);
  engine.SetPaused(PauseReason::Window, true);
  EXPECT_TRUE(engine.applicationPaused());
  engine.SetPaused(PauseReason::Window, false);
  engine.SetPaused(PauseReason::Window, false);
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_EQ(active, (std::vector<bool>{true, false}));
  EXPECT_TRUE(inactive.empty());
  EXPECT_TRUE(disabled.empty());
}

TEST_F(ApplicationPauseTest, TheApplicationStaysPausedUntilEveryReasonIsReleased) {
  engine.SetPaused(PauseReason::FullScreenAd, true);
  engine.SetPaused(PauseReason::Window, true);  // minimised while the ad shows
  // Window still holds the pause, so releasing the ad sends no notification; false comes with the
  // last release.
  engine.SetPaused(PauseReason::FullScreenAd, false);
  EXPECT_TRUE(engine.applicationPaused());
  engine.SetPaused(PauseReason::Window, false);
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_EQ(active, (std::vector<bool>{true, false}));
}

TEST_F(ApplicationPauseTest, GameTimeStandsStillWhilePausedAndRealTimeRuns) {
  int resumedAfterWait = 0;
  // The lambda captures nothing and takes the counter as a parameter: the closure is a temporary
  // gone after this statement, while the coroutine's frame keeps its parameters until it resumes.
  world().Find("Active")->GetComponent<PauseListener>()->StartCoroutine(
      [](int& done) -> engine::Routine {
        co_await engine::WaitForSeconds{1.0f};
        ++done;
      }(resumedAfterWait));
  const double gameTime = engine.time().time;
  const double realTime = engine.time().unscaledTime;

  engine.SetPaused(PauseReason::Window, true);
  // Five real seconds against a wait of one: a wait counted in real time would have run out here.
  RunSeconds(5);
  EXPECT_DOUBLE_EQ(engine.time().time, gameTime);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.0f);
  EXPECT_NEAR(engine.time().unscaledTime - realTime, 5.0, 1e-3);
  EXPECT_EQ(resumedAfterWait, 0) << "a wait in game time does not run out in the background";

  engine.SetPaused(PauseReason::Window, false);
  // Slightly more than the one-second wait, so the coroutine passes it with a margin.
  RunSeconds(1.1f);
  EXPECT_GT(engine.time().time, gameTime + 1.0);
  EXPECT_EQ(resumedAfterWait, 1);
}

}  // namespace
