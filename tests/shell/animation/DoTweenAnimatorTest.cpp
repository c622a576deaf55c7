/*
 * Checks where a decorative object is, and its scale and colour, at chosen moments of each tween
 * type, and how often the animator starts its runs. Each test builds a scene with one object,
 * configures the animator before it starts, and steps frames up to absolute times since the scene
 * loaded. Results are read from the object itself, from the number of active tweens or from lines
 * in the log. Times have to ascend between two builds, because the frame counter only moves
 * forward until Build resets it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "shell/animation/DoTweenAnimator.h"

using engine::Color;
using engine::Vector3;
using Type = DoTweenAnimator::DoTweenType;

namespace {

// The smallest colour target the animator can tint: it keeps the last colour set, so a test can
// read it back without any renderer.
class Tint : public engine::Component, public engine::ColorTarget {
 public:
  Color color() const override { return mColor; }
  void SetColor(Color c) override { mColor = c; }

 private:
  Color mColor = Color::White();
};

// Start and target differ by 4 units in x alone, so a movement of 1 s passes x = 3 at its halfway
// point.
constexpr Vector3 kStart{1, 2, 0};
constexpr Vector3 kTarget{5, 2, 0};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
// Values are read up to two frames (1/30 s) away from where a tween
// should be: 4 units/s of movement, 1 colour unit/s.
constexpr float kPositionTolerance = 0.15f;
// Two frames are 0.033 of a colour unit or 0.133 units of movement, so each tolerance covers them
// with little to spare.
constexpr float kTolerance = 0.05f;

class DoTweenAnimatorTest : public EngineTest {
 protected:
  // One decorative object at kStart with a colour; `configure` sets the
  // animator before the object starts.
  void Build(const std::function<void(DoTweenAnimator&)>& configure, bool onCanvas = false) {
    // A test may build several scenes. A pointer left from a canvas build would make position()
    // read the old rect, and an old frame count would make RunUntil stop too early.
    mRect = nullptr;
    mFrames = 0;
    LoadScene([&](engine::Scene& s) {
      mObject = &s.CreateGameObject("Decoration");
      if (onCanvas) {
        mRect = &mObject->AddComponent<engine::RectTransform>();
        mRect->SetAnchoredPosition({kStart.x, kStart.y});
      } else {
        mObject->transform().SetLocalPosition(kStart);
      }
      mTint = &mObject->AddComponent<Tint>();
      mAnimator = &mObject->AddComponent<DoTweenAnimator>();
      // Runs while the scene is still being loaded, so the animator sees these settings when it
      // starts.
      configure(*mAnimator);
    });
  }
  // Runs frames until `seconds` of game time have passed since the scene loaded.
  void RunUntil(float seconds) {
    // Rounds instead of truncating, since a float such as 0.9f times 60 may land just below the
    // whole frame number.
    const int target = static_cast<int>(std::lround(seconds * 60.0f));
    while (mFrames < target) {
      engine.RunFrame();
      ++mFrames;
    }
  }
  Vector3 position() const {
    // A canvas object is placed by its anchored position, so that is what gets compared; z is
    // taken as 0.
    if (mRect) return {mRect->anchoredPosition().x, mRect->anchoredPosition().y, 0};
    return mObject->transform().localPosition();
  }
  Vector3 scale() const { return mObject->transform().localScale(); }
  // The routine logs this text once per run, which makes the log a run counter. Build does not
  // clear the log.
  int runsOfTwoWayMove() { return log.sink().CountContaining("MoveWithBothWays:AllocMem"); }

  engine::GameObject* mObject = nullptr;
  engine::RectTransform* mRect = nullptr;
  Tint* mTint = nullptr;
  DoTweenAnimator* mAnimator = nullptr;
  int mFrames = 0;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
void ExpectNear(Color actual, Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, kTolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, kTolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, kTolerance) << what;
  EXPECT_NEAR(actual.a, expected.a, kTolerance) << what;
}

// Every type runs once 5 s after start (repeat 5, movements of 1 s), and is
// looked at on the way and when it has ended.
TEST_F(DoTweenAnimatorTest, EachTypeEndsWhereItsAnimationLeavesIt) {
  // Times are relative to the start of the run and have to ascend within a case.
  struct Probe {
    float secondsAfterRun;
    Vector3 position;
    Vector3 scale;
    Color color;
  };
  struct Case {
    Type type;
    std::vector<Probe> probes;
  };
  const Vector3 one{1, 1, 1};
  // With 1 s movements, the sequence type is on its way back at 1.5 s, at x = 3. Colour fades
  // linearly from white to red, so half a second in, green and blue are 0.5. In the type with
  // scale, the move ends at 1 s and the scale at 1.5 s, so 2 s is the middle of the colour step.
  const std::vector<Case> cases = {
      {Type::MovementOneWay,
       {{0.5f, {3, 2, 0}, one, kWhite}, {1.5f, kTarget, one, kWhite}, {4.5f, kTarget, one, kWhite}}},
      // Out in 1 s, then straight back in 1 s (the wait runs alongside the way out).
      {Type::MovementTwoWay, {{1.0f, kTarget, one, kWhite}, {2.5f, kStart, one, kWhite}, {4.5f, kStart, one, kWhite}}},
      {Type::MovementTwoWayWithSequence,
       {{1.0f, kTarget, one, kWhite}, {1.5f, {3, 2, 0}, one, kWhite}, {4.5f, kStart, one, kWhite}}},
      {Type::MovementOneWayColorChange,
       {{1.0f, kTarget, one, kWhite}, {1.5f, kTarget, one, {1, 0.5f, 0.5f, 1}}, {4.5f, kTarget, one, kRed}}},
      // Move 1 s, scale to an absolute 3 in 0.5 s, then colour in 1 s.
      {Type::MovementOneWayColorChangeAndScale,
       {{1.0f, kTarget, one, kWhite},
        {2.0f, kTarget, {3, 3, 3}, {1, 0.5f, 0.5f, 1}},
        {4.5f, kTarget, {3, 3, 3}, kRed}}},
      {Type::Entice, {{0.5f, kStart, {3, 3, 3}, kWhite}, {4.5f, kStart, one, kWhite}}},
      {Type::Stretch, {{0.5f, kStart, {3, 1, 1}, kWhite}, {4.5f, kStart, one, kWhite}}},
  };
  // Also used as the repeat interval, so the second run would start at 10 s; the last probe, at
  // 9.5 s, still sees the first run alone.
  constexpr float kRunAt = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Build([&](DoTweenAnimator& a) {
      a._doTweenType = c.type;
      a._targetLocation = kTarget;
      a._targetColor = kRed;
      a.repeat = kRunAt;
    });
    RunUntil(kRunAt - 0.1f);
    ExpectNear(position(), kStart, 1e-4f, "before the first run");
    for (const Probe& p : c.probes) {
      RunUntil(kRunAt + p.secondsAfterRun);
      const std::string when = std::to_string(p.secondsAfterRun) + " s after the run";
      ExpectNear(position(), p.position, kPositionTolerance, when);
      ExpectNear(scale(), p.scale, kPositionTolerance, when);
      ExpectNear(mTint->color(), p.color, when);
    }
  }
}

TEST_F(DoTweenAnimatorTest, ShakeMovesAroundTheStartAndSettlesThereAfterFourSeconds) {
  for (const bool onCanvas : {false, true}) {
    SCOPED_TRACE(onCanvas ? "UI element" : "scene object");
    Build(
        [](DoTweenAnimator& a) {
          // The shake takes four seconds, so with this interval a single one runs from 10 to 14 s
          // and nothing overlaps it.
          a._doTweenType = Type::Shake;
          a.repeat = 10;
        },
        onCanvas);
    float farthest = 0;
    // Goes frame by frame so that the distance limit is checked at every step, including the still
    // time before 10 s.
    while (mFrames < 12 * 60) {
      RunUntil(static_cast<float>(mFrames + 1) / 60.0f);
      const Vector3 p = position();
      const float distance = std::hypot(p.x - kStart.x, p.y - kStart.y);
      farthest = std::max(farthest, distance);
      EXPECT_LE(distance, DoTweenAnimator::kShakeStrength * 1.5f) << mFrames;
    }
    // Without this, an object that never moved would pass the distance limit.
    EXPECT_GT(farthest, 0.5f);  // it did shake
    // The run at 10 s is still shaking at 12 s; the next frames after 14 s are still.
    RunUntil(14.2f);
    ExpectNear(position(), kStart, 1e-3f, "after the shake");
  }
}

TEST_F(DoTweenAnimatorTest, ShakesStartEveryIntervalAndOverlap) {
  Build([](DoTweenAnimator& a) { a._doTweenType = Type::Shake; });
  struct Probe {
    float seconds;
    int shakes;  // four-second shakes started about 1, 2, 3, ... s after start
  };
  // The interval is left at its default. At 3.5 s the shakes begun at 1, 2 and 3 s are active; at
  // 5.5 s the first has ended and those from 2, 3, 4 and 5 s remain, so the count levels off at 4.
  const Probe probes[] = {{0.9f, 0}, {1.5f, 1}, {3.5f, 3}, {5.5f, 4}, {8.5f, 4}};
  for (const Probe& p : probes) {
    RunUntil(p.seconds);
    EXPECT_EQ(engine.System<engine::TweenManager>().activeTweenCount(), p.shakes) << p.seconds << " s";
  }
}

TEST_F(DoTweenAnimatorTest, TheIntervalIsNeverShorterThanTheMovement) {
  struct Case {
    float moveDuration;
    float repeat;
    std::vector<std::pair<float, int>> runsBy;  // seconds since start, runs so far
  };
  // In the second case the 2 s movement outlasts the 1 s repeat, so runs start at 2, 4 and 6 s. In
  // the third the repeat is the longer one, so they start at 3 and 6 s.
  const std::vector<Case> cases = {
      {1, 1, {{0.9f, 0}, {1.1f, 1}, {2.1f, 2}, {3.1f, 3}}},
      {2, 1, {{1.9f, 0}, {2.1f, 1}, {3.9f, 1}, {4.1f, 2}, {6.1f, 3}}},
      {0.5f, 3, {{2.9f, 0}, {3.1f, 1}, {6.1f, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("move " + std::to_string(c.moveDuration) + " s, repeat " + std::to_string(c.repeat) + " s");
    // Lines logged by the previous case would otherwise be counted as runs of this one.
    log.sink().Clear();
    Build([&](DoTweenAnimator& a) {
      a._doTweenType = Type::MovementTwoWay;
      a._targetLocation = kTarget;
      a._moveDuration = c.moveDuration;
      a.repeat = c.repeat;
    });
    for (const auto& [seconds, runs] : c.runsBy) {
      RunUntil(seconds);
      EXPECT_EQ(runsOfTwoWayMove(), runs) << seconds << " s";
    }
    // The corrected interval is written back to the public field, so 1 becomes 2 in the second
    // case.
    EXPECT_FLOAT_EQ(mAnimator->repeat, std::max(c.repeat, c.moveDuration));
  }
}

TEST_F(DoTweenAnimatorTest, EveryRunStartsFromTheStartPositionUnlessTold) {
  struct Case {
    bool revert;
    Vector3 halfwayThroughSecondRun;
  };
  // Runs start at 2 and 4 s, so 4.5 s is halfway through the second. Reverting puts the object
  // back first, giving x = 3; without it, the second run starts at the target and stays there.
  const Case cases[] = {{true, {3, 2, 0}}, {false, kTarget}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revert ? "reverting" : "not reverting");
    Build([&](DoTweenAnimator& a) {
      a._targetLocation = kTarget;
      a._revertPosition = c.revert;
      a.repeat = 2;
    });
    RunUntil(3.5f);
    ExpectNear(position(), kTarget, kPositionTolerance, "after the first run");
    RunUntil(4.5f);
    ExpectNear(position(), c.halfwayThroughSecondRun, kPositionTolerance, "halfway through the second run");
  }
}

TEST_F(DoTweenAnimatorTest, WithoutATargetMovementsStayInPlaceButColourAndScaleStillRun) {
  Build([](DoTweenAnimator& a) {
    a._doTweenType = Type::MovementOneWayColorChangeAndScale;
    a._targetColor = kRed;
  });
  float farthest = 0;
  // Looks at every frame, since a short trip away and back would not show in the final position.
  for (int frame = 1; frame <= 5 * 60; ++frame) {
    RunUntil(static_cast<float>(frame) / 60.0f);
    const Vector3 p = position();
    farthest = std::max(farthest, std::hypot(p.x - kStart.x, p.y - kStart.y));
  }
  EXPECT_LT(farthest, 1e-4f);
  EXPECT_EQ(mAnimator->_targetLocation, kStart);  // the own place, kept for good
  // Each run aims at an absolute scale of 3, so repeated runs within the 5 s do not make it grow
  // further.
  ExpectNear(scale(), {3, 3, 3}, kTolerance, "scale");
  ExpectNear(mTint->color(), kRed, "colour");
}

TEST_F(DoTweenAnimatorTest, TheTwoWayRoutineStopsWhenTheObjectIsHidden) {
  Build([](DoTweenAnimator& a) {
    a._doTweenType = Type::MovementTwoWay;
    a._targetLocation = kTarget;
    a.repeat = 2;
  });
  // The run began at 2 s and the way out takes until 3 s, so the object is hidden halfway along.
  RunUntil(2.5f);  // on its way out
  mObject->SetActive(false);
  RunUntil(5.0f);
  // The way out finishes on its own; the way back never starts.
  ExpectNear(position(), kTarget, 1e-3f, "while hidden");
  // A second run was due at 4 s; the count stays at 1 because hiding also ended the repetition.
  EXPECT_EQ(runsOfTwoWayMove(), 1);
}

}  // namespace
