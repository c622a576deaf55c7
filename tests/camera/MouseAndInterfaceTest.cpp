// The desktop's mouse: the wheel and a trackpad's pinch zoom about the
// pointer; a press on the interface does not take the map. And the
// interface test for taps, which holds for fingers as well.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/CameraFixture.h"

namespace {

using engine::Vector2;

class Mouse : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    pan->useMouse = true;
  }
  engine::Vector3 WorldUnder(Vector2 pixels) const { return camera->ScreenToWorldPoint({pixels.x, pixels.y, 0}); }
};

TEST_F(Mouse, DesktopBuildsHaveMouseMode) { EXPECT_TRUE(pan->mouseModeActive()); }

struct WheelCase {
  const char* name;
  float wheelSteps;
  float trackpadPinch;  // pad widths the fingers spread
  float scrollSpeed;
  float expectedSize;
};

class WheelZoom : public Mouse, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelZoom, ZoomsAboutThePointer) {
  const WheelCase& c = GetParam();
  pan->mouseScrollSpeed = c.scrollSpeed;
  const Vector2 pointer{100, 800};
  backend.MovePointer(0, pointer);  // hovering: the mouse moves, no button held
  RunFrames(1);
  const engine::Vector3 before = WorldUnder(pointer);
  if (c.wheelSteps != 0) backend.ScrollWheel(c.wheelSteps);
  if (c.trackpadPinch != 0) backend.PinchBy(c.trackpadPinch);
  RunFrames(1);
  EXPECT_NEAR(camera->orthographicSize(), c.expectedSize, 1e-4f);
  const engine::Vector3 after = WorldUnder(pointer);
  EXPECT_NEAR(after.x, before.x, 1e-4f);
  EXPECT_NEAR(after.y, before.y, 1e-4f);
  ASSERT_EQ(heard.pinches.size(), 1u);
  EXPECT_FLOAT_EQ(heard.pinches[0].first, 1);
}

INSTANTIATE_TEST_SUITE_P(Camera, WheelZoom,
                         ::testing::Values(WheelCase{"OneStepAwayZoomsIn", 1, 0, 2, 5},
                                           WheelCase{"OneStepBackZoomsOut", -1, 0, 2, 20},
                                           WheelCase{"HalfAStepFromATrackpadScroll", 0.5f, 0, 2, 10 / std::sqrt(2.0f)},
                                           WheelCase{"FasterScrollSpeed", -1, 0, 1.5f, 15},
                                           WheelCase{"StopsAtTheClosestZoom", 5, 0, 2, 5},
                                           WheelCase{"StopsAtTheWidestZoom", -5, 0, 2, 22.40063f},
                                           WheelCase{"TrackpadFingersSpreadingZoomIn", 0, 0.25f, 2, 5},
                                           WheelCase{"TrackpadFingersClosingZoomOut", 0, -0.25f, 2, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mouse, WheelIsIgnoredOffTheMapScreensAndDuringTheGlide) {
  GameEvents::Raise(GameEvents::WindowChanged{GameController::Windows::MAIN_MENU});
  backend.ScrollWheel(1);
  RunFrames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 10);
  GameEvents::Raise(GameEvents::WindowChanged{GameController::Windows::GAME_SCREEN});
  GameEvents::Raise(GameEvents::NextQuestion{});
  RunFrames(1);
  const float gliding = camera->orthographicSize();
  backend.ScrollWheel(1);
  RunFrames(1);
  EXPECT_GT(camera->orthographicSize(), gliding);  // still gliding out, not zoomed in
  EXPECT_TRUE(heard.pinches.empty());
}

TEST_F(Mouse, WheelOverTheInterfaceLeavesTheMap) {
  backend.MovePointer(0, {270, 50});  // over the bottom panel
  backend.ScrollWheel(1);
  RunFrames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 10);
  pan->ignoreUI = true;
  backend.ScrollWheel(1);
  RunFrames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
}

TEST_F(Mouse, PressDragReleasePansAndAClickIsATap) {
  Press(0, {270, 480});
  Move(0, {318, 528});
  Release(0, {318, 528});
  EXPECT_NEAR(CameraXY().x, -1, 1e-4f);
  EXPECT_NEAR(CameraXY().y, -1, 1e-4f);
  EXPECT_TRUE(heard.taps.empty());  // 68 px from the press
  Press(0, {200, 300});
  Release(0, {200, 300});
  ASSERT_EQ(heard.taps.size(), 1u);
  EXPECT_EQ(heard.taps[0], Vector2(200, 300));
}

TEST_F(Mouse, PressOnTheInterfaceNeitherPansNorTaps) {
  Press(0, {270, 50});
  Move(0, {370, 250});
  Release(0, {370, 250});
  EXPECT_EQ(CameraXY(), Vector2(0, 0));
  EXPECT_TRUE(heard.starts.empty());
  EXPECT_TRUE(heard.swipes.empty());
  EXPECT_TRUE(heard.taps.empty());
  EXPECT_TRUE(log.HasLine("TouchPhase.Began:ignoreUI:False:pointeroverUI:True"));
  // Told to ignore the interface, the same press takes the map.
  pan->ignoreUI = true;
  Press(0, {270, 50});
  Move(0, {318, 50});
  Release(0, {318, 50});
  EXPECT_NEAR(CameraXY().x, -1, 1e-4f);
}

// A touch screen beside the mouse (a browser on a phone, a touch laptop):
// its fingers come with ids of their own and leave the mouse where it
// rests; the finger's own position decides, wherever the mouse is.
struct FingerBesideMouseCase {
  const char* name;
  Vector2 mouseRestsAt;
  Vector2 fingerAt;
  bool tapReported;
};

class FingerBesideMouse : public Mouse, public ::testing::WithParamInterface<FingerBesideMouseCase> {};

TEST_P(FingerBesideMouse, FingerPansTheMapAndTapsWhereItIs) {
  const FingerBesideMouseCase& c = GetParam();
  constexpr int kFinger = 1;
  backend.MovePointer(0, c.mouseRestsAt);  // hovering: no button held
  RunFrames(1);
  Press(kFinger, c.fingerAt);
  Move(kFinger, c.fingerAt + Vector2(48, 48));
  Release(kFinger, c.fingerAt + Vector2(48, 48));
  EXPECT_NEAR(CameraXY().x, -1, 1e-4f);
  EXPECT_NEAR(CameraXY().y, -1, 1e-4f);
  EXPECT_EQ(heard.starts.size(), 1u);
  EXPECT_TRUE(heard.taps.empty());  // 68 px from the press
  Press(kFinger, c.fingerAt);
  Release(kFinger, c.fingerAt);
  EXPECT_EQ(heard.taps.size(), c.tapReported ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, FingerBesideMouse,
    ::testing::Values(FingerBesideMouseCase{"MouseOnThePanelFingerOnTheMap", {270, 50}, {270, 480}, true},
                      FingerBesideMouseCase{"MouseOnTheMapFingerOnThePanel", {270, 480}, {270, 50}, false},
                      FingerBesideMouseCase{"MouseOnTheMapFingerOnTheMap", {100, 800}, {270, 480}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Fingers: the interface stops only the tap ----

struct InterfaceTapCase {
  const char* name;
  Vector2 at;
  bool ignoreUI;
  bool tapReported;
};

class InterfaceTaps : public CameraTest, public ::testing::WithParamInterface<InterfaceTapCase> {};

TEST_P(InterfaceTaps, TapsOverTheInterfaceAreKeptFromTheMap) {
  const InterfaceTapCase& c = GetParam();
  pan->ignoreUI = c.ignoreUI;
  Press(0, c.at);
  Release(0, c.at);
  EXPECT_EQ(heard.taps.size(), c.tapReported ? 1u : 0u);
  EXPECT_EQ(heard.ends.size(), 1u);
  EXPECT_EQ(pan->IsPointerOverUIObject(), c.at.y < kPanelTopPixels);
}

INSTANTIATE_TEST_SUITE_P(Camera, InterfaceTaps,
                         ::testing::Values(InterfaceTapCase{"OnTheMap", {270, 480}, false, true},
                                           InterfaceTapCase{"OnThePanel", {270, 50}, false, false},
                                           InterfaceTapCase{"OnThePanelIgnoringTheInterface", {270, 50}, true, true},
                                           InterfaceTapCase{"JustAboveThePanel", {270, 101}, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A finger that lands on the panel still drags the map, as on the phone.
TEST_F(CameraTest, FingerBegunOnTheInterfaceStillPans) {
  Press(0, {270, 50});
  Move(0, {318, 50});
  Release(0, {318, 50});
  EXPECT_NEAR(CameraXY().x, -1, 1e-4f);
  EXPECT_EQ(heard.starts.size(), 1u);
}

}  // namespace
