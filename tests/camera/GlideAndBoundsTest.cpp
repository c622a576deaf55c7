// The glide back to the default view, the answer reveal's jump, and the
// bounds that keep the view over India and its seas.

#include <gtest/gtest.h>

#include <string>

#include "camera/CameraFixture.h"
#include "camera/ViewBounds.h"

namespace {

using engine::Vector2;

constexpr float kDefaultSize = PanAndZoomDetailed::kMaxOrthoSize;  // as the fixture's scene sets it up

class Glide : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    SetView(10, {6, -4});
  }
  void ExpectView(float size, Vector2 centre, const std::string& when) {
    EXPECT_NEAR(camera->orthographicSize(), size, 1e-3f) << when;
    EXPECT_NEAR(CameraXY().x, centre.x, 1e-3f) << when;
    EXPECT_NEAR(CameraXY().y, centre.y, 1e-3f) << when;
  }
};

TEST_F(Glide, NextQuestionGlidesLinearlyToTheDefaultViewInOneSecond) {
  EXPECT_FLOAT_EQ(pan->defaultOrthoSize(), kDefaultSize);
  EXPECT_EQ(pan->defaultCamPosition(), engine::Vector3(0, 0, -10));
  GameEvents::Raise(GameEvents::NextQuestion{});
  RunFrames(15);
  ExpectView(10 + (kDefaultSize - 10) * 0.25f, {4.5f, -3}, "a quarter second in");
  RunFrames(15);
  ExpectView((10 + kDefaultSize) / 2, {3, -2}, "half a second in");
  RunFrames(30);
  ExpectView(kDefaultSize, {0, 0}, "one second in");
  EXPECT_FLOAT_EQ(camera->transform().position().z, -10);
}

TEST_F(Glide, PuzzleStartGlidesLikeANewQuestion) {
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  RunFrames(30);
  ExpectView((10 + kDefaultSize) / 2, {3, -2}, "half a second in");
  RunFrames(30);
  ExpectView(kDefaultSize, {0, 0}, "one second in");
}

TEST_F(Glide, TouchesWaitUntilTheGlideIsOver) {
  GameEvents::Raise(GameEvents::NextQuestion{});
  Press(0, {270, 480});
  Move(0, {370, 480});
  Release(0, {370, 480});
  EXPECT_TRUE(pan->isGliding());
  EXPECT_TRUE(heard.starts.empty());
  EXPECT_TRUE(heard.swipes.empty());
  RunFrames(60);
  EXPECT_FALSE(pan->isGliding());
  ExpectView(kDefaultSize, {0, 0}, "after the glide");
  Press(0, {270, 480});
  EXPECT_EQ(heard.starts.size(), 1u);
}

// A new question restarts the glide from wherever the view is now.
TEST_F(Glide, ANewGlideStartsFromTheCurrentView) {
  GameEvents::Raise(GameEvents::NextQuestion{});
  RunFrames(30);  // halfway: size 16.2, (3, -2)
  GameEvents::Raise(GameEvents::NextQuestion{});
  RunFrames(30);
  ExpectView(((10 + kDefaultSize) / 2 + kDefaultSize) / 2, {1.5f, -1}, "half of the second glide");
}

TEST_F(Glide, RevealAfterAFinishedGlideJumpsToTheDefaultViewAtOnce) {
  GameEvents::Raise(GameEvents::NextQuestion{});
  RunFrames(61);
  ASSERT_FALSE(pan->isGliding());
  SetView(6, {-5, 7});  // the player zooms in to look around
  GameEvents::Raise(GameEvents::ShowCorrectAnswer{});
  RunFrames(1);
  ExpectView(kDefaultSize, {0, 0}, "the frame after the reveal");
  EXPECT_FALSE(pan->isGliding());
}

TEST_F(Glide, RevealDuringAGlideLetsItRunOn) {
  GameEvents::Raise(GameEvents::NextQuestion{});
  RunFrames(30);
  GameEvents::Raise(GameEvents::ShowCorrectAnswer{});
  RunFrames(15);
  ExpectView(10 + (kDefaultSize - 10) * 0.75f, {1.5f, -1}, "three quarters in");
  RunFrames(15);
  ExpectView(kDefaultSize, {0, 0}, "one second in");
}

// The fit at start-up never becomes the view the glide returns to.
TEST_F(Glide, StartUpFitLeavesTheDefaultViewAsTheSceneSetItUp) {
  // SetUp's first frame fitted the portrait screen to the picture's width.
  GameEvents::Raise(GameEvents::NextQuestion{});
  RunFrames(61);
  ExpectView(kDefaultSize, {0, 0}, "after the glide");
}

// ---- Bounds ----

class Bounds : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    pan->useBounds = true;
    pan->boundMinX = kPicture.xMin();
    pan->boundMaxX = kPicture.xMax();
    pan->boundMinY = kPicture.yMin();
    pan->boundMaxY = kPicture.yMax();
  }
  void Drag(Vector2 from, Vector2 to) {
    Press(0, from);
    Move(0, to);
    Release(0, to);
  }
};

TEST_F(Bounds, SwipesPastAnEdgeLeaveTheViewTouchingIt) {
  const auto view = [&] { return camera->visibleWorldRect(); };
  // Dragging the finger right carries the view left, and so on.
  Drag({270, 480}, {270 + 3000, 480});
  EXPECT_NEAR(view().xMin(), kPicture.xMin(), 1e-3f) << "west";
  Drag({270, 480}, {270 - 6000, 480});
  EXPECT_NEAR(view().xMax(), kPicture.xMax(), 1e-3f) << "east";
  Drag({270, 480}, {270, 480 - 3000});
  EXPECT_NEAR(view().yMax(), kPicture.yMax(), 1e-3f) << "north";
  Drag({270, 480}, {270, 480 + 6000});
  EXPECT_NEAR(view().yMin(), kPicture.yMin(), 1e-3f) << "south";
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 10);
}

TEST_F(Bounds, AViewInsideTheBoundsIsLeftAlone) {
  Drag({270, 480}, {318, 432});
  EXPECT_NEAR(CameraXY().x, -1, 1e-4f);
  EXPECT_NEAR(CameraXY().y, 1, 1e-4f);
}

struct ScreenCase {
  const char* name;
  Vector2 screen;
};

class BoundsOnScreens : public Bounds, public ::testing::WithParamInterface<ScreenCase> {};

// Squeezing to the widest zoom on any window shape: the view reaches the
// zoom range's end (never shrunk to fit the bounds), and the bounds keep the
// whole map picture in it however far the fingers then drag.
TEST_P(BoundsOnScreens, WidestZoomIsNeverShrunkAndKeepsTheWholePictureInView) {
  backend.SetScreenSize(GetParam().screen);
  backend.PressPointer(0, {0, 10});
  backend.PressPointer(1, {500, 10});
  RunFrames(1);
  backend.MovePointer(0, {240, 10});
  backend.MovePointer(1, {260, 10});
  RunFrames(1);
  backend.ReleasePointer(0, {240, 10});
  backend.ReleasePointer(1, {260, 10});
  RunFrames(2);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), PanAndZoomDetailed::kMaxOrthoSize);
  for (const Vector2 drag : {Vector2{4000, 0}, Vector2{-8000, 0}, Vector2{0, 4000}, Vector2{0, -8000}}) {
    Drag({200, 300}, Vector2{200, 300} + drag);
    const engine::Rect view = camera->visibleWorldRect();
    const std::string where = "after a drag by " + std::to_string(drag.x) + ", " + std::to_string(drag.y);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), PanAndZoomDetailed::kMaxOrthoSize) << where;
    // Where the view is the longer, it holds the picture; where it is the
    // shorter, it stays on the picture.
    if (view.width >= kPicture.width) {
      EXPECT_LE(view.xMin(), kPicture.xMin() + 1e-3f) << where;
      EXPECT_GE(view.xMax(), kPicture.xMax() - 1e-3f) << where;
    } else {
      EXPECT_GE(view.xMin(), kPicture.xMin() - 1e-3f) << where;
      EXPECT_LE(view.xMax(), kPicture.xMax() + 1e-3f) << where;
    }
    if (view.height >= kPicture.height) {
      EXPECT_LE(view.yMin(), kPicture.yMin() + 1e-3f) << where;
      EXPECT_GE(view.yMax(), kPicture.yMax() - 1e-3f) << where;
    } else {
      EXPECT_GE(view.yMin(), kPicture.yMin() - 1e-3f) << where;
      EXPECT_LE(view.yMax(), kPicture.yMax() + 1e-3f) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Camera, BoundsOnScreens,
                         ::testing::Values(ScreenCase{"Portrait540x960", {540, 960}},
                                           ScreenCase{"TallPhone540x1170", {540, 1170}},
                                           ScreenCase{"Landscape1280x720", {1280, 720}},
                                           ScreenCase{"Square1000x1000", {1000, 1000}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bounds, NothingIsClampedBeforeTheFirstSwipeOrPinchTakesTheCamera) {
  SetView(10, {-40, 0});
  RunFrames(2);
  EXPECT_FLOAT_EQ(CameraXY().x, -40);
  Drag({270, 480}, {270, 480});  // a tap moves nothing and takes no camera
  EXPECT_FLOAT_EQ(CameraXY().x, -40);
  Drag({270, 480}, {271, 480});
  EXPECT_NEAR(camera->visibleWorldRect().xMin(), kPicture.xMin(), 1e-3f);
}

TEST_F(Bounds, WithoutCameraControlTheBoundsAreOff) {
  Drag({270, 480}, {271, 480});  // takes the camera
  pan->controlCamera = false;
  SetView(10, {-40, 0});
  RunFrames(1);
  EXPECT_FLOAT_EQ(CameraXY().x, -40);
  pan->controlCamera = true;
  RunFrames(1);
  EXPECT_NEAR(camera->visibleWorldRect().xMin(), kPicture.xMin(), 1e-3f);
}

// The clamp runs after each glide step too, and never keeps the glide from
// its default view: in a wide window a drag and the glide back leave the
// view at the scene's size, its whole height on screen.
TEST_F(Bounds, TheGlideReachesTheDefaultViewInAWideWindow) {
  backend.SetScreenSize({1280, 720});
  Drag({270, 480}, {271, 480});
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 10) << "the drag took the camera and kept its size";
  GameEvents::Raise(GameEvents::NextQuestion{});
  RunFrames(61);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), kDefaultSize);
  EXPECT_NEAR(CameraXY().x, 0, 1e-4f);
  EXPECT_NEAR(CameraXY().y, 0, 1e-4f);
  EXPECT_GE(camera->visibleWorldRect().height, kPicture.height - 1e-3f);
}

// The strips the interface covers are left out: zoomed in, every edge of
// the picture can be dragged out from under them.
TEST_F(Bounds, EdgesComeOutFromUnderTheCoveredStrips) {
  constexpr float kTopPixels = 200, kBottomPixels = 300;
  pan->coveredScreen = [] { return ScreenInsets{kTopPixels, kBottomPixels}; };
  Drag({270, 480}, {270, 480 - 6000});  // towards the north
  EXPECT_NEAR(camera->ScreenToWorldPoint({0, kScreen.y - kTopPixels, 0}).y, kPicture.yMax(), 1e-3f);
  Drag({270, 480}, {270, 480 + 12000});  // towards the south
  EXPECT_NEAR(camera->ScreenToWorldPoint({0, kBottomPixels, 0}).y, kPicture.yMin(), 1e-3f);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 10);
}

// ---- The clamp along one axis ----

struct ShiftCase {
  const char* name;
  float seenMin, seenMax, boundMin, boundMax;
  float expectedShift;
};

class ShiftAlongAnAxis : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftAlongAnAxis, MovesTheSeenSpanOntoOrAroundTheBounds) {
  const ShiftCase& c = GetParam();
  EXPECT_FLOAT_EQ(ShiftToKeepInBounds(c.seenMin, c.seenMax, c.boundMin, c.boundMax), c.expectedShift);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, ShiftAlongAnAxis,
    ::testing::Values(
        // Shorter than the bounds: stays inside.
        ShiftCase{"ShorterInside", -2, 3, -10, 10, 0}, ShiftCase{"ShorterPastTheLowEnd", -14, -9, -10, 10, 4},
        ShiftCase{"ShorterPastTheHighEnd", 8, 13, -10, 10, -3}, ShiftCase{"ShorterOnTheHighEnd", 5, 10, -10, 10, 0},
        // Longer: holds the bounds.
        ShiftCase{"LongerAround", -30, 20, -10, 10, 0}, ShiftCase{"LongerShortOfTheLowEnd", -5, 40, -10, 10, -5},
        ShiftCase{"LongerShortOfTheHighEnd", -45, 4, -10, 10, 6},
        // As long: exactly on them.
        ShiftCase{"AsLongOffset", -8, 12, -10, 10, -2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
