// Touch sequences as a player makes them, and where they leave the camera:
// taps, long and far touches, two fingers with and without a change of
// distance, one finger lifting, pinches and drags while an object is held.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "camera/CameraFixture.h"

namespace {

using engine::Vector2;

// One action of a scripted touch sequence. Fields that a kind has no use for keep their defaults,
// so the makers below fill in only what matters to them. Pointer steps listed before the same
// Frame reach the camera together, which is how two fingers land at once.
struct Step {
  enum class Kind { Down, Drag, Up, Frame, Wait, PickCharacter, DropCharacter, PickPiece, DropPiece, Cancel };
  Kind kind;
  int finger = 0;
  Vector2 at{};
  // One by default, so that Frame and Wait can share the same branch in Play.
  int frames = 1;
};

// Pointer steps queue input for the next frame; Frame runs it.
Step Down(int finger, Vector2 at) { return {Step::Kind::Down, finger, at}; }
Step Drag(int finger, Vector2 to) { return {Step::Kind::Drag, finger, to}; }
Step Up(int finger, Vector2 at) { return {Step::Kind::Up, finger, at}; }
Step Frame() { return {Step::Kind::Frame}; }
// Lets time pass with the fingers left as they are. The table uses it to close in on the tap time:
// a touch held through Wait(22) still taps, one held through Wait(25) does not.
Step Wait(int frames) { return {Step::Kind::Wait, 0, {}, frames}; }
Step PickCharacter() { return {Step::Kind::PickCharacter}; }
Step DropCharacter() { return {Step::Kind::DropCharacter}; }
Step PickPiece() { return {Step::Kind::PickPiece}; }
Step Cancel() { return {Step::Kind::Cancel}; }

// Where the camera must stand after the last step, and how often each hook must have been called
// over the whole sequence.
struct Expected {
  float size;
  Vector2 position;  // world units
  int starts, ends, taps, swipes, pinches;
};

struct SequenceCase {
  const char* name;
  std::vector<Step> steps;
  Expected expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

// Size 10 on 540 × 960: 48 pixels per world unit, the screen centre at (270, 480).
// Two fingers 200 px apart about (200, 200) spreading to 400 px: the size
// halves and the world point under (200, 200), (-1.4583, -5.8333) at size
// 10, stays under it.
const std::vector<Step> kSpreadAbout200 = {Down(0, {100, 200}),
                                           Down(1, {300, 200}),
                                           Frame(),
                                           Drag(0, {0, 200}),
                                           Drag(1, {400, 200}),
                                           Frame(),
                                           Up(0, {0, 200}),
                                           Up(1, {400, 200}),
                                           Frame(),
                                           Frame()};
// At size 5 a world unit is 96 pixels, so (200, 200) lies (-70, -280) / 96 = (-0.7292, -2.9167)
// from the screen centre. Taking that from the fixed world point (-1.4583, -5.8333) gives this
// camera position.
const Vector2 kAfterSpreadAbout200{-0.729167f, -2.916667f};

// Takes the first list by value and appends to that copy, so the shared spread steps stay
// unchanged for the other cases.
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The last braces hold size, position, then starts, ends, taps, swipes and pinches. The map
// follows the finger, so the camera goes the other way: 40 pixels right is -40 / 48 units. Zoom
// follows the ratio of finger distances: squeezing 400 to 20 asks for size 10 * 400 / 20 = 200 and
// is held at the maximum, the reverse asks for 0.5 and is held at the minimum. A sequence begun
// with two fingers reports no start, yet one end. The table must stay below the two spread
// constants, as objects in one source file are initialised in order of definition.
const SequenceCase kSequences[] = {
    {"ShortStillTouchIsATap", {Down(0, {270, 480}), Frame(), Up(0, {280, 485}), Frame()}, {10, {0, 0}, 1, 1, 1, 0, 0}},
    {"TouchHeldJustUnderTheTapTimeIsATap",
     {Down(0, {270, 480}), Frame(), Wait(22), Up(0, {270, 480}), Frame()},
     {10, {0, 0}, 1, 1, 1, 0, 0}},
    {"LongTouchIsNoTapButStillEnds",
     {Down(0, {270, 480}), Frame(), Wait(25), Up(0, {270, 480}), Frame()},
     {10, {0, 0}, 1, 1, 0, 0, 0}},
    {"TouchEnding40PixelsAwayIsATap",
     {Down(0, {270, 480}), Frame(), Drag(0, {310, 480}), Frame(), Up(0, {310, 480}), Frame()},
     {10, {-40.0f / 48, 0}, 1, 1, 1, 1, 0}},
    {"TouchEnding41PixelsAwayIsNoTap",
     {Down(0, {270, 480}), Frame(), Drag(0, {311, 480}), Frame(), Up(0, {311, 480}), Frame()},
     {10, {-41.0f / 48, 0}, 1, 1, 0, 1, 0}},
    {"FarTouchDragsTheMapWithTheFinger",
     {Down(0, {270, 480}), Frame(), Drag(0, {370, 430}), Frame(), Drag(0, {470, 380}), Frame(), Up(0, {470, 380}),
      Frame()},
     {10, {-200.0f / 48, 100.0f / 48}, 1, 1, 0, 2, 0}},
    {"TwoFingersSpreadingZoomInAboutTheirMidpoint", kSpreadAbout200, {5, kAfterSpreadAbout200, 0, 1, 0, 0, 1}},
    {"TwoFingersKeepingTheirDistanceNeitherMoveNorZoom",
     {Down(0, {100, 200}), Down(1, {300, 200}), Frame(), Drag(0, {150, 260}), Drag(1, {350, 260}), Frame(),
      Up(0, {150, 260}), Up(1, {350, 260}), Frame(), Frame()},
     {10, {0, 0}, 0, 1, 0, 0, 0}},
    {"SqueezingStopsAtTheWidestZoom",
     {Down(0, {70, 480}), Down(1, {470, 480}), Frame(), Drag(0, {260, 480}), Drag(1, {280, 480}), Frame()},
     {PanAndZoomDetailed::kMaxOrthoSize, {0, 0}, 0, 0, 0, 0, 1}},
    {"SpreadingStopsAtTheClosestZoom",
     {Down(0, {260, 480}), Down(1, {280, 480}), Frame(), Drag(0, {70, 480}), Drag(1, {470, 480}), Frame()},
     {PanAndZoomDetailed::kMinOrthoSize, {0, 0}, 0, 0, 0, 0, 1}},
    // The frame a finger lifts is skipped (the other finger's movement in
    // it too); then the remaining finger pans, as the sequence goes on.
    {"OneFingerLiftingThenTheOtherPans",
     {Down(0, {170, 480}), Down(1, {370, 480}), Frame(), Up(1, {370, 480}), Drag(0, {218, 480}), Frame(),
      Drag(0, {266, 480}), Frame(), Up(0, {266, 480}), Frame()},
     {10, {-1, 0}, 0, 1, 0, 1, 0}},
    {"PinchWhileTheCharacterIsHeldStillZooms",
     Then({PickCharacter()}, kSpreadAbout200),
     {5, kAfterSpreadAbout200, 0, 1, 0, 0, 1}},
    {"PinchWhileAPuzzlePieceIsHeldStillZooms",
     Then({PickPiece()}, kSpreadAbout200),
     {5, kAfterSpreadAbout200, 0, 1, 0, 0, 1}},
    {"OneFingerWhileTheCharacterIsHeldNeitherPansNorTaps",
     {PickCharacter(), Down(0, {270, 480}), Frame(), Drag(0, {370, 480}), Frame(), Up(0, {370, 480}), Frame()},
     {10, {0, 0}, 0, 0, 0, 0, 0}},
    {"TouchBegunWhileTheCharacterWasHeldNeverTaps",
     {PickCharacter(), Down(0, {270, 480}), Frame(), DropCharacter(), Up(0, {270, 480}), Frame()},
     {10, {0, 0}, 0, 1, 0, 0, 0}},
    {"PickingUpThePieceMidTouchEndsTheSequenceSilently",
     {Down(0, {270, 480}), Frame(), PickPiece(), Drag(0, {370, 480}), Frame(), Up(0, {370, 480}), Frame()},
     {10, {0, 0}, 1, 0, 0, 0, 0}},
    {"CancelledCameraHearsTheSwipeButMovesOnlyAfterTheRelease",
     {Down(0, {270, 480}), Frame(), Cancel(), Drag(0, {370, 480}), Frame(), Up(0, {370, 480}), Frame(),
      Down(0, {270, 480}), Frame(), Drag(0, {318, 480}), Frame(), Up(0, {318, 480}), Frame()},
     {10, {-1, 0}, 2, 2, 0, 2, 0}},
};

class TouchSequences : public CameraTest, public ::testing::WithParamInterface<SequenceCase> {
 protected:
  // Pointer steps only hand input to the backend, and nothing reads it until a Frame or Wait step.
  // Picking, dropping and cancelling act at once, between frames, so their place in the list
  // decides which frame first sees them.
  void Play(const Step& step) {
    switch (step.kind) {
      case Step::Kind::Down:
        backend.PressPointer(step.finger, step.at);
        break;
      case Step::Kind::Drag:
        backend.MovePointer(step.finger, step.at);
        break;
      case Step::Kind::Up:
        backend.ReleasePointer(step.finger, step.at);
        break;
      case Step::Kind::Frame:
      case Step::Kind::Wait:
        RunFrames(step.frames);
        break;
      case Step::Kind::PickCharacter:
        GameEvents::Raise(GameEvents::DroppableObjectPicked{});
        break;
      case Step::Kind::DropCharacter:
        GameEvents::Raise(GameEvents::DroppableObjectReleased{});
        break;
      case Step::Kind::PickPiece:
        GameEvents::Raise(GameEvents::PuzzlePieceObjectPicked{});
        break;
      case Step::Kind::DropPiece:
        GameEvents::Raise(GameEvents::PuzzlePieceObjectReleased{});
        break;
      case Step::Kind::Cancel:
        // Called directly on the component, not raised as an event. The touch in progress still
        // reports its swipes but no longer moves the camera; the next touch pans again.
        pan->CancelCamera();
        break;
    }
  }
};

TEST_P(TouchSequences, LeaveTheCameraWhereThePlayerPutIt) {
  const SequenceCase& c = GetParam();
  for (const Step& step : c.steps) Play(step);
  // The tolerance covers the rounded literals in the table and the float arithmetic of several
  // pans or zooms in a row.
  EXPECT_NEAR(camera->orthographicSize(), c.expected.size, 1e-4f);
  EXPECT_NEAR(CameraXY().x, c.expected.position.x, 1e-4f);
  EXPECT_NEAR(CameraXY().y, c.expected.position.y, 1e-4f);
  // Panning and zooming change only x, y and the orthographic size, so the depth must come through
  // every sequence untouched.
  EXPECT_FLOAT_EQ(camera->transform().position().z, -10);
  // The counts are cast because size() is unsigned and the expected numbers are plain ints.
  EXPECT_EQ(static_cast<int>(heard.starts.size()), c.expected.starts);
  EXPECT_EQ(static_cast<int>(heard.ends.size()), c.expected.ends);
  EXPECT_EQ(static_cast<int>(heard.taps.size()), c.expected.taps);
  EXPECT_EQ(static_cast<int>(heard.swipes.size()), c.expected.swipes);
  EXPECT_EQ(static_cast<int>(heard.pinches.size()), c.expected.pinches);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Camera, TouchSequences, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// What the hooks are told, beyond how often.
TEST_F(CameraTest, HooksHearPositionsMovementsAndDistances) {
  // One short touch that is both a swipe and a tap: it moves, but ends within 40 pixels of its
  // start.
  Press(0, {270, 480});
  Move(0, {300, 470});
  Release(0, {300, 470});
  // Asserted, not merely expected, because the next line would read past the end of an empty list.
  // The same holds for the other counts here.
  ASSERT_EQ(heard.starts.size(), 1u);
  EXPECT_EQ(heard.starts[0], Vector2(270, 480));
  ASSERT_EQ(heard.swipes.size(), 1u);
  // A swipe carries the movement since the frame before, not a position: (300 - 270, 470 - 480).
  EXPECT_EQ(heard.swipes[0], Vector2(30, -10));
  ASSERT_EQ(heard.taps.size(), 1u);  // 31.6 px from the start
  EXPECT_EQ(heard.taps[0], Vector2(300, 470));
  ASSERT_EQ(heard.ends.size(), 1u);
  EXPECT_EQ(heard.ends[0], Vector2(300, 470));
  EXPECT_EQ(pan->touchPosition(), Vector2(300, 470));
  EXPECT_FALSE(pan->isTouching());

  // Both fingers go down before a single frame runs, so the sequence begins as a pinch. That frame
  // also fixes the distance of 200 against which the next one is measured.
  backend.PressPointer(0, {100, 200});
  backend.PressPointer(1, {300, 200});
  RunFrames(1);
  EXPECT_TRUE(pan->isTouching());
  backend.MovePointer(1, {250, 200});
  RunFrames(1);
  ASSERT_EQ(heard.pinches.size(), 1u);
  // The previous distance comes first and the new one second, here 300 - 100 = 200 and then 250 -
  // 100 = 150.
  EXPECT_FLOAT_EQ(heard.pinches[0].first, 200);
  EXPECT_FLOAT_EQ(heard.pinches[0].second, 150);
}

TEST_F(CameraTest, BeganTouchIsLoggedWithTheInterfaceTest) {
  Press(0, {270, 480});
  EXPECT_TRUE(log.HasLine("TouchPhase.Began:ignoreUI:False:pointeroverUI:False"));
  // Ends the first touch, so that the press below begins a new one and is logged again.
  Release(0, {270, 480});
  pan->ignoreUI = true;
  Press(0, {270, 50});  // on the bottom panel
  EXPECT_TRUE(log.HasLine("TouchPhase.Began:ignoreUI:True:pointeroverUI:True"));
}

// With hooks unsubscribed nothing is called, and the camera still moves.
TEST_F(CameraTest, UnsubscribedHooksAreNotCalled) {
  PanAndZoomDetailed& p = *pan;
  int taps = 0;
  // The token is the only handle for removing this subscriber later.
  const auto token = p.onTap.Subscribe([&](Vector2) { ++taps; });
  Press(0, {270, 480});
  Release(0, {270, 480});
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(p.onTap.Unsubscribe(token));
  // The same tap again: the local count must stay at 1 while the fixture's list grows to 2.
  Press(0, {270, 480});
  Release(0, {270, 480});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(heard.taps.size(), 2u);  // the fixture's own subscriber stays
}

// A window and whether a drag made in it should move the map.
struct WindowCase {
  GameController::Windows window;
  bool pans;
};

class WindowGate : public CameraTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowGate, TouchesAreReadOnlyOnTheQuizAndPuzzleScreens) {
  // The component follows every window change, even to windows where it then reads no touches.
  GameEvents::Raise(GameEvents::WindowChanged{GetParam().window});
  EXPECT_EQ(pan->currentWindow(), GetParam().window);
  Press(0, {270, 480});
  Move(0, {318, 480});
  Release(0, {318, 480});
  // The drag is 48 pixels, exactly one world unit at size 10, so the camera ends at -1 or has not
  // moved.
  EXPECT_NEAR(CameraXY().x, GetParam().pans ? -1.0f : 0.0f, 1e-4f);
  // Where touches are not read, even the end of the touch goes unreported; the gate stops the
  // hooks as well as the panning.
  EXPECT_EQ(heard.ends.size(), GetParam().pans ? 1u : 0u);
}

// WindowName supplies the test names, so it must give each of these windows a different one.
INSTANTIATE_TEST_SUITE_P(Camera, WindowGate,
                         ::testing::Values(WindowCase{GameController::Windows::GAME_SCREEN, true},
                                           WindowCase{GameController::Windows::PUZZLE_SCREEN, true},
                                           WindowCase{GameController::Windows::MAIN_MENU, false},
                                           WindowCase{GameController::Windows::GAME_SCORE_SCREEN, false},
                                           WindowCase{GameController::Windows::MODE_SELECTION_SCREEN, false},
                                           WindowCase{GameController::Windows::NONE, false}),
                         [](const auto& info) { return GameController::WindowName(info.param.window); });

// controlCamera off: the player's gestures are still reported, nothing moves.
TEST_F(CameraTest, WithoutCameraControlGesturesOnlyNotify) {
  pan->controlCamera = false;
  Press(0, {270, 480});
  Move(0, {370, 480});
  Release(0, {370, 480});
  // The pinch from 200 to 400 pixels would halve the size to 5 if the camera were controlled.
  backend.PressPointer(0, {100, 200});
  backend.PressPointer(1, {300, 200});
  RunFrames(1);
  backend.MovePointer(1, {500, 200});
  RunFrames(1);
  EXPECT_EQ(heard.swipes.size(), 1u);
  EXPECT_EQ(heard.pinches.size(), 1u);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 10);
  // Compared exactly, since a camera that is never moved gathers no rounding error.
  EXPECT_EQ(CameraXY(), Vector2(0, 0));
}

}  // namespace
