/*
 * Checks the animator as a state machine that moves between named states and writes their tracks
 * to the object's transform and colour. MakeController builds the states, and the fixture attaches
 * them to an object whose Tint receives the colour. State changes go to a journal, with the frame
 * number added to exits. Tests set triggers or call Play, let time run, then compare state, clock,
 * journal and sampled values. The listeners are added after the scene is loaded, so the first
 * entry into Idle is not in the journal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/tween/ColorTarget.h"

using engine::AnimatorController;
using engine::Color;
using engine::Keyframe;
using engine::Vector3;

namespace {

// Stands in for something drawable: the animator's colour and alpha tracks end up in mColor, where
// the tests read them back.
class Tint : public engine::Component, public engine::ColorTarget {
 public:
  Color color() const override { return mColor; }
  void SetColor(Color c) override { mColor = c; }

 private:
  Color mColor = Color::White();
};

// The game's shapes: an idle state, a puff on the trigger "Active" from any
// state, and an end animation that runs once and then rests.
std::shared_ptr<AnimatorController> MakeController() {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle", 1.0f, true);
  // Each state gets a name, a length in seconds, whether it loops, and the state that follows its
  // end. Poof thus lasts half a second and hands over to Idle.
  auto& poof = controller->AddState("Poof", 0.5f, false, "Idle");
  // Key times are seconds into the state, not fractions of it: the scale peaks at 2 after 0.25 s,
  // halfway through Poof.
  poof.tracks.localScale = {{0, {0, 0, 0}}, {0.25f, {2, 2, 2}}, {0.5f, {1, 1, 1}}};
  poof.tracks.alpha = {{0, 1}, {0.5f, 0}};
  auto& timeUp = controller->AddState("TimeUp", 1.0f, false, "Rest");
  timeUp.tracks.localPosition = {{0, {0, 0, 0}}, {1, {2, 4, 0}}};
  timeUp.tracks.rotationDegrees = {{0, 0}, {1, 90}};
  timeUp.tracks.color = {{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 0.5f}}};
  // With neither a loop nor a next state, Rest holds until something else moves the animator on.
  controller->AddState("Rest", 1.0f);
  controller->AddAnyStateTransition("Poof", "Active");
  // This transition leaves from Idle alone, so the trigger "TimeUp" has no effect in Rest, unlike
  // "Active", which works from any state.
  controller->AddTransition("Idle", "TimeUp", "TimeUp");
  return controller;
}

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    LoadScene([this](engine::Scene& s) {
      mObject = &s.CreateGameObject("Animation");
      mTint = &mObject->AddComponent<Tint>();
      mAnimator = &mObject->AddComponent<engine::Animator>(MakeController());
    });
    animator().AddStateEnterListener([this](const std::string& s) { journal.push_back("enter " + s); });
    animator().AddStateExitListener([this](const std::string& s) {
      journal.push_back("exit " + s + "@" + std::to_string(engine::Time::frameCount()));
    });
    // This frame already advances Idle by 1/60 s, which the tests must count when they read the
    // clock without changing state.
    RunFrames(1);
  }
  engine::Animator& animator() { return *mAnimator; }
  engine::GameObject& object() { return *mObject; }
  Tint& tint() { return *mTint; }

  std::vector<std::string> journal;

 private:
  engine::GameObject* mObject = nullptr;
  Tint* mTint = nullptr;
  engine::Animator* mAnimator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsItWithoutLeaving) {
  EXPECT_EQ(animator().currentStateName(), "Idle");
  RunSeconds(2.5f);
  EXPECT_EQ(animator().currentStateName(), "Idle");
  // For a looping state the normalised time is not wrapped back to 0..1: after 2.5 s plus the
  // setup frame, in a state of 1 s, it is about 2.517.
  EXPECT_NEAR(animator().normalizedTime(), 2.5f + 1.0f / 60.0f, 1e-3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(AnimatorTest, ATriggerTakesItsTransitionAndIsUsedUp) {
  animator().SetTrigger("Active");
  RunFrames(1);
  EXPECT_EQ(animator().currentStateName(), "Poof");
  EXPECT_FALSE(animator().IsTriggerSet("Active"));
  const long long frame = engine::Time::frameCount();
  // The exit and the entry happen in the same frame, the exit first.
  EXPECT_EQ(journal, (std::vector<std::string>{"exit Idle@" + std::to_string(frame), "enter Poof"}));
}

TEST_F(AnimatorTest, AnyStateTransitionsAlsoRestartTheirOwnState) {
  animator().SetTrigger("Active");
  RunSeconds(0.2f);
  journal.clear();
  animator().SetTrigger("Active");
  RunFrames(1);
  EXPECT_EQ(animator().currentStateName(), "Poof");
  // Without a restart the clock would stand near 0.2 / 0.5 = 0.4, so a value below 0.05 shows that
  // Poof began again.
  EXPECT_LT(animator().normalizedTime(), 0.05f);
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[1], "enter Poof");
}

TEST_F(AnimatorTest, ATriggerWaitsForAStateThatUsesItUnlessReset) {
  animator().Play("Rest");
  animator().SetTrigger("TimeUp");  // Rest has no TimeUp transition
  RunSeconds(0.5f);
  EXPECT_EQ(animator().currentStateName(), "Rest");
  EXPECT_TRUE(animator().IsTriggerSet("TimeUp"));
  // Play changes the state at once, while the trigger still pending from before is taken on the
  // next frame.
  animator().Play("Idle");
  RunFrames(1);
  EXPECT_EQ(animator().currentStateName(), "TimeUp");

  animator().Play("Idle");
  // Setting and resetting before a frame runs must leave no trace of the trigger.
  animator().SetTrigger("TimeUp");
  animator().ResetTrigger("TimeUp");
  RunFrames(1);
  EXPECT_EQ(animator().currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AStateThatEndsHandsOverToItsNextStateAndSaysSoOnce) {
  animator().SetTrigger("TimeUp");
  RunFrames(1);
  const long long entered = engine::Time::frameCount();
  journal.clear();
  RunSeconds(0.5f);
  EXPECT_EQ(animator().currentStateName(), "TimeUp");
  RunSeconds(0.5f);  // 1 s in the state: the end
  EXPECT_EQ(animator().currentStateName(), "Rest");
  // The frame that enters TimeUp leaves its clock at 0, so the 1 s state ends exactly 60 frames
  // later.
  EXPECT_EQ(journal, (std::vector<std::string>{"exit TimeUp@" + std::to_string(entered + 60), "enter Rest"}));
  RunSeconds(3.0f);  // Rest has no next state: it holds
  EXPECT_EQ(animator().currentStateName(), "Rest");
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(AnimatorTest, ExitListenersHearTheOldStateBeforeTheNewOneStarts) {
  std::vector<std::string> order;
  animator().AddStateExitListener([&](const std::string& s) { order.push_back("second exit " + s); });
  animator().AddStateEnterListener([&](const std::string& s) {
    // Asking for the current state inside the listener shows that the animator has already
    // switched when it announces an entry.
    order.push_back("enter " + s + " while current is " + animator().currentStateName());
  });
  animator().SetTrigger("Active");
  RunFrames(1);      // into Poof
  RunSeconds(0.5f);  // its end: back to Idle
  EXPECT_EQ(order, (std::vector<std::string>{"second exit Idle", "enter Poof while current is Poof", "second exit Poof",
                                             "enter Idle while current is Idle"}));
}

TEST_F(AnimatorTest, RemovedListenersHearNothing) {
  int heard = 0;
  const int id = animator().AddStateExitListener([&](const std::string&) { ++heard; });
  animator().RemoveStateListener(id);
  animator().Play("Poof");
  EXPECT_EQ(heard, 0);
}

// The green channel is not compared, as both colour keys hold 0 there.
struct SampleCase {
  float seconds;
  Vector3 position;
  float rotation;
  Color color;
};

TEST_F(AnimatorTest, TracksInterpolateLinearlyBetweenKeys) {
  // At a quarter of the way, x is 2 * 0.25 = 0.5, y is 4 * 0.25 = 1, the rotation is 90 * 0.25 =
  // 22.5, and alpha falls from 1 towards 0.5 to reach 0.875.
  const SampleCase cases[] = {
      {0.0f, {0, 0, 0}, 0, Color{1, 0, 0, 1}},
      {0.25f, {0.5f, 1, 0}, 22.5f, Color{0.75f, 0, 0.25f, 0.875f}},
      {0.5f, {1, 2, 0}, 45, Color{0.5f, 0, 0.5f, 0.75f}},
      {0.75f, {1.5f, 3, 0}, 67.5f, Color{0.25f, 0, 0.75f, 0.625f}},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Play applies the tracks at the given start time itself; no frame runs before the values are
    // read.
    animator().Play("TimeUp", c.seconds);  // TimeUp lasts 1 s: normalized = seconds
    const Vector3 p = object().transform().localPosition();
    EXPECT_NEAR(p.x, c.position.x, 1e-5);
    EXPECT_NEAR(p.y, c.position.y, 1e-5);
    EXPECT_NEAR(object().transform().localRotation(), c.rotation, 1e-4);
    EXPECT_NEAR(tint().color().r, c.color.r, 1e-5);
    EXPECT_NEAR(tint().color().b, c.color.b, 1e-5);
    EXPECT_NEAR(tint().color().a, c.color.a, 1e-5);
  }
}

TEST_F(AnimatorTest, TrackSamplingHoldsOutsideItsKeys) {
  const std::vector<Keyframe<float>> keys = {{0.2f, 5}, {0.4f, 7}, {0.8f, 3}};
  // Before the first key its value 5 holds, and after the last key 3 holds. 0.3 is halfway from 5
  // to 7 and gives 6; 0.6 is halfway from 7 to 3 and gives 5.
  const std::pair<float, float> cases[] = {{0, 5}, {0.2f, 5}, {0.3f, 6}, {0.6f, 5}, {0.8f, 3}, {2, 3}};
  for (auto [t, expected] : cases) EXPECT_NEAR(AnimatorController::Sample(keys, t), expected, 1e-5) << t;
  // A track without keys samples as zero.
  EXPECT_EQ(AnimatorController::Sample(std::vector<Keyframe<float>>{}, 1), 0.0f);
}

TEST_F(AnimatorTest, AlphaTrackLeavesTheColourItself) {
  tint().SetColor(Color{0.2f, 0.4f, 0.6f, 1});
  animator().SetTrigger("Active");
  RunFrames(1);  // into Poof
  RunSeconds(0.25f);
  EXPECT_NEAR(tint().color().a, 0.5f, 1e-4);
  // Exact equality is meant: the alpha track may write alpha alone, so red must keep the very
  // value set above.
  EXPECT_EQ(tint().color().r, 0.2f);
  EXPECT_NEAR(object().transform().localScale().x, 2.0f, 1e-4);
}

TEST_F(AnimatorTest, SpeedScalesTheStateClock) {
  // Pairs of speed and seconds until the 1 s state ends: 1 / 2 = 0.5 and 1 / 0.5 = 2. The -1 marks
  // the paused case, which never ends.
  const std::pair<float, float> cases[] = {{2.0f, 0.5f}, {0.5f, 2.0f}, {0.0f, -1.0f}};
  for (auto [speed, secondsToEnd] : cases) {
    SCOPED_TRACE(speed);
    animator().Play("TimeUp");
    animator().SetSpeed(speed);
    if (secondsToEnd < 0) {
      RunSeconds(3.0f);
      EXPECT_EQ(animator().currentStateName(), "TimeUp");
      EXPECT_EQ(animator().normalizedTime(), 0.0f);
    } else {
      // Looks 0.05 s before and after the expected end, which leaves room for the length of a
      // frame.
      RunSeconds(secondsToEnd - 0.05f);
      EXPECT_EQ(animator().currentStateName(), "TimeUp");
      RunSeconds(0.1f);
      EXPECT_EQ(animator().currentStateName(), "Rest");
    }
  }
  animator().SetSpeed(1);
}

TEST_F(AnimatorTest, ShowingTheObjectAgainStartsOverInTheDefaultState) {
  animator().SetTrigger("TimeUp");
  RunSeconds(0.5f);
  object().SetActive(false);
  // Cleared between hiding and showing, so that the journal holds what showing alone causes. The
  // restart happens inside SetActive, with an entry into Idle but no exit from the interrupted
  // state.
  journal.clear();
  object().SetActive(true);
  EXPECT_EQ(animator().currentStateName(), "Idle");
  EXPECT_EQ(animator().normalizedTime(), 0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle"}));
}

TEST_F(AnimatorTest, PlayingAnUnknownStateWarnsAndStaysPut) {
  animator().Play("Nowhere");
  EXPECT_EQ(animator().currentStateName(), "Idle");
  EXPECT_TRUE(log.Contains("Animator: no state named \"Nowhere\""));
}

}  // namespace
