/*
 * Feeds pointer, wheel and pinch events to the fixture's backend and checks what the engine's
 * input reports frame by frame. Events become visible through input() only after RunFrames, so
 * each test queues events, runs one frame and then reads the phases. A touch stays listed for the
 * frame in which it ends or is canceled and is gone in the next.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

using engine::TouchPhase;
using engine::Vector2;

class InputTest : public EngineTest {
 protected:
  const engine::Input& input() { return engine.input(); }
  // A missing finger fails the test, but a value must still be returned; Canceled is only that
  // filler, so read the failure message before the phase.
  TouchPhase PhaseOf(int finger) {
    for (const auto& t : input().touches())
      if (t.fingerId == finger) return t.phase;
    ADD_FAILURE() << "no touch " << finger;
    return TouchPhase::Canceled;
  }
};

TEST_F(InputTest, APressHeldMovedAndReleasedGoesThroughThePhases) {
  backend.PressPointer(0, {100, 200});
  RunFrames(1);
  EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  RunFrames(1);
  EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
  EXPECT_FALSE(input().GetMouseButtonDown(0));
  EXPECT_TRUE(input().GetMouseButton(0));
  backend.MovePointer(0, {110, 190});
  backend.MovePointer(0, {130, 180});  // two moves in one frame add up
  RunFrames(1);
  EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
  // From (100, 200) through (110, 190) to (130, 180) makes (30, -20); the last move alone would
  // give (20, -10).
  EXPECT_EQ(input().GetTouch(0).deltaPosition, (Vector2{30, -20}));
  EXPECT_EQ(input().mousePosition(), (Vector2{130, 180}));
  backend.ReleasePointer(0, {130, 180});
  RunFrames(1);
  EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  RunFrames(1);
  EXPECT_EQ(input().touchCount(), 0);
  EXPECT_FALSE(input().GetMouseButton(0));
}

// Press and release arrive together, but the release is held back one frame so that code polling
// for Began cannot miss the tap.
TEST_F(InputTest, ATapWithinOneFrameStillShowsBeganThenEnded) {
  backend.PressPointer(0, {5, 5});
  backend.ReleasePointer(0, {5, 5});
  RunFrames(1);
  EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
  RunFrames(1);
  EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
  RunFrames(1);
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputTest, TwoFingersAreTrackedApartAndACancelIsReported) {
  backend.PressPointer(1, {10, 10});
  backend.PressPointer(2, {50, 50});
  RunFrames(1);
  ASSERT_EQ(input().touchCount(), 2);
  backend.MovePointer(2, {60, 50});
  backend.CancelPointer(1);
  RunFrames(1);
  EXPECT_EQ(PhaseOf(1), TouchPhase::Canceled);
  EXPECT_EQ(PhaseOf(2), TouchPhase::Moved);
  RunFrames(1);
  ASSERT_EQ(input().touchCount(), 1);
  // Finger 2 did not move in this frame, so it falls back to Stationary.
  EXPECT_EQ(PhaseOf(2), TouchPhase::Stationary);
}

TEST_F(InputTest, WheelAndPinchLastOneFrame) {
  backend.ScrollWheel(1.5f);
  backend.PinchBy(0.02f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(input().mouseScrollDelta(), 1.5f);
  EXPECT_FLOAT_EQ(input().pinchDelta(), 0.02f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(input().mouseScrollDelta(), 0);
  EXPECT_FLOAT_EQ(input().pinchDelta(), 0);
}
