// The glide back to the default view, the answer reveal's jump, and the
// bounds that keep the view over India and its seas.

#include <gtest/gtest.h>

#include <string>

#include "camera/CameraFixture.h"
#include "camera/ViewBounds.h"

namespace {

using Events = EventManager::_events;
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
  RaiseWithoutPayload(Events::NEXT_QUESTION);
  RunFrames(15);
  ExpectView(10 + (kDefaultSize - 10) * 0.25f, {4.5f, -3}, "a quarter second in");
  RunFrames(15);
  ExpectView((10 + kDefaultSize) / 2, {3, -2}, "half a second in");
  RunFrames(30);
  ExpectView(kDefaultSize, {0, 0}, "one second in");
  EXPECT_FLOAT_EQ(camera->transform().position().z, -10);
}

TEST_F(Glide, PuzzleStartGlidesLikeANewQuestion) {
  RaiseWithoutPayload(Events::PUZZLE_GAME_STARTED);
  RunFrames(30);
  ExpectView((10 + kDefaultSize) / 2, {3, -2}, "half a second in");
  RunFrames(30);
  ExpectView(kDefaultSize, {0, 0}, "one second in");
}

TEST_F(Glide, TouchesWaitUntilTheGlideIsOver) {
  RaiseWithoutPayload(Events::NEXT_QUESTION);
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
  RaiseWithoutPayload(Events::NEXT_QUESTION);
  RunFrames(30);  // halfway: size 16.2, (3, -2)
  RaiseWithoutPayload(Events::NEXT_QUESTION);
  RunFrames(30);
  ExpectView(((10 + kDefaultSize) / 2 + kDefaultSize) / 2, {1.5f, -1}, "half of the second glide");
}

TEST_F(Glide, RevealAfterAFinishedGlideJumpsToTheDefaultViewAtOnce) {
  RaiseWithoutPayload(Events::NEXT_QUESTION);
  RunFrames(61);
  ASSERT_FALSE(pan->isGliding());
  SetView(6, {-5, 7});  // the player zooms in to look around
  RaiseWithoutPayload(Events::SHOW_CORRECT_ANSWER);
  RunFrames(1);
  ExpectView(kDefaultSize, {0, 0}, "the frame after the reveal");
  EXPECT_FALSE(pan->isGliding());
}

TEST_F(Glide, RevealDuringAGlideLetsItRunOn) {
  RaiseWithoutPayload(Events::NEXT_QUESTION);
  RunFrames(30);
  RaiseWithoutPayload(Events::SHOW_CORRECT_ANSWER);
  RunFrames(15);
  ExpectView(10 + (kDefaultSize - 10) * 0.75f, {1.5f, -1}, "three quarters in");
  RunFrames(15);
  ExpectView(kDefaultSize, {0, 0}, "one second in");
}

// The fit at start-up never becomes the view the glide returns to.
TEST_F(Glide, StartUpFitLeavesTheDefaultViewAsTheSceneSetItUp) {
  // SetUp's first frame fitted the portrait screen to the picture's width.
  RaiseWithoutPayload(Events::NEXT_QUESTION);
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
  float expectedMaxSize;
};

class BoundsOnScreens : public Bounds, public ::testing::WithParamInterface<ScreenCase> {};

// Squeezing to the widest zoom: never taller nor wider than the bounds.
TEST_P(BoundsOnScreens, WidestZoomFitsInsideTheBounds) {
  backend.SetScreenSize(GetParam().screen);
  backend.PressPointer(0, {0, 10});
  backend.PressPointer(1, {500, 10});
  RunFrames(1);
  backend.MovePointer(0, {240, 10});
  backend.MovePointer(1, {260, 10});
  RunFrames(1);
  EXPECT_NEAR(camera->orthographicSize(), GetParam().expectedMaxSize, 1e-3f);
  const engine::Rect view = camera->visibleWorldRect();
  EXPECT_GE(view.xMin(), kPicture.xMin());
  EXPECT_LE(view.xMax(), kPicture.xMax());
  EXPECT_GE(view.yMin(), kPicture.yMin());
  EXPECT_LE(view.yMax(), kPicture.yMax());
}

INSTANTIATE_TEST_SUITE_P(Camera, BoundsOnScreens,
                         ::testing::Values(
                             // Portrait: the height limits, just under the picture's half height.
                             ScreenCase{"Portrait540x960", {540, 960}, 22.4006f - 0.001f},
                             // Landscape: the width limits, 43.4472 × 720 / (2 × 1280) − 0.001.
                             ScreenCase{"Landscape1280x720", {1280, 720}, 43.4472f * 720 / 2560 - 0.001f}),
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

// The clamp runs after each glide step too.
TEST_F(Bounds, TheGlideStaysInsideTheBounds) {
  Drag({270, 480}, {271, 480});
  RaiseWithoutPayload(Events::NEXT_QUESTION);
  RunFrames(61);
  EXPECT_NEAR(camera->orthographicSize(), 22.4006f - 0.001f, 1e-4f);
  EXPECT_NEAR(CameraXY().x, 0, 1e-4f);
}

TEST(ViewBoundsLimit, SizeLimitIsTheSmallerOfHeightAndWidth) {
  const ViewBounds square{-10, 10, -10, 10};
  EXPECT_FLOAT_EQ(MaxOrthographicSizeInside(square, 1000, 1000), 9.999f);
  EXPECT_FLOAT_EQ(MaxOrthographicSizeInside(square, 2000, 1000), 4.999f);
  EXPECT_FLOAT_EQ(MaxOrthographicSizeInside(square, 500, 1000), 9.999f);
}

}  // namespace
