// The start-up fit of the camera to the map picture.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/CameraFit.h"
#include "camera/CameraFixture.h"

namespace {

constexpr engine::Rect kIndia{-21.7236f, -22.4006f, 43.4472f, 44.8012f};  // aspect 0.96978

struct FitCase {
  const char* name;
  float screenAspect;
  float expectedSize;
};

class PictureFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFit, ShowsTheWholePicture) {
  EXPECT_NEAR(OrthographicSizeToFitPicture(GetParam().screenAspect, kIndia), GetParam().expectedSize, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Camera, PictureFit,
                         ::testing::Values(
                             // Wider than the picture: its full height.
                             FitCase{"Landscape", 1280.0f / 720, 22.4006f},
                             FitCase{"ExactlyThePicturesShape", 43.4472f / 44.8012f, 22.4006f},
                             // Narrower: its full width, (0.96978 / 0.5625) × 22.4006.
                             FitCase{"PortraitPhone", 540.0f / 960, 38.6198f}, FitCase{"Square", 1.0f, 22.4006f},
                             FitCase{"HalfAsWide", 0.96978f / 2, 44.8012f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFitEdges, APictureWithoutHeightGivesNoSize) {
  EXPECT_EQ(OrthographicSizeToFitPicture(1, engine::Rect{0, 0, 10, 0}), 0);
}

// ---- The whole picture framed between the covered strips ----

struct FrameCase {
  const char* name;
  engine::Vector2 screen;  // pixels
  ScreenInsets covered;    // pixels
};

// Where the picture lands on the screen in a framed view.
engine::Rect PictureOnScreen(const FramedView& view, engine::Vector2 screen, const engine::Rect& picture) {
  const float pixelsPerUnit = screen.y / (2 * view.orthographicSize);
  const float left = screen.x / 2 + (picture.xMin() - view.centre.x) * pixelsPerUnit;
  const float bottom = screen.y / 2 + (picture.yMin() - view.centre.y) * pixelsPerUnit;
  return {left, bottom, picture.width * pixelsPerUnit, picture.height * pixelsPerUnit};
}

class PictureFraming : public ::testing::TestWithParam<FrameCase> {};

TEST_P(PictureFraming, ShowsTheWholePictureAsLargeAsTheUncoveredPartAllows) {
  const FrameCase& c = GetParam();
  const FramedView view = ViewFramingPicture(c.screen, c.covered, kIndia);
  ASSERT_GT(view.orthographicSize, 0);
  const engine::Rect area = UncoveredScreenArea(c.screen, c.covered);
  const engine::Rect shown = PictureOnScreen(view, c.screen, kIndia);
  constexpr float kPixel = 0.05f;
  EXPECT_GE(shown.xMin(), area.xMin() - kPixel);
  EXPECT_LE(shown.xMax(), area.xMax() + kPixel);
  EXPECT_GE(shown.yMin(), area.yMin() - kPixel);
  EXPECT_LE(shown.yMax(), area.yMax() + kPixel);
  // As large as it can be: it spans the area one way or the other.
  const bool spansWidth = std::abs(shown.width - area.width) < kPixel;
  const bool spansHeight = std::abs(shown.height - area.height) < kPixel;
  EXPECT_TRUE(spansWidth || spansHeight) << shown.width << " x " << shown.height;
  EXPECT_NEAR(shown.center().x, area.center().x, kPixel);
  EXPECT_NEAR(shown.center().y, area.center().y, kPixel);
}

// The game screen's strips: 368 canvas units above, 316 below, at the
// canvas's scale (1.35 on a 1080-pixel-wide phone; in a wider window the
// canvas is a phone-shaped column of the window's height).
INSTANTIATE_TEST_SUITE_P(
    Camera, PictureFraming,
    ::testing::Values(FrameCase{"Phone9x16", {1080, 1920}, {368 * 1.35f, 316 * 1.35f}},
                      FrameCase{"Phone9x19_5", {1080, 2340}, {368 * 1.35f, 316 * 1.35f}},
                      FrameCase{"Landscape1280x720", {1280, 720}, {368 * 720 / 1422.0f, 316 * 720 / 1422.0f}},
                      FrameCase{"Square1000x1000", {1000, 1000}, {368 * 1000 / 1422.0f, 316 * 1000 / 1422.0f}},
                      FrameCase{"UncoveredPortrait", {540, 960}, {}}, FrameCase{"UncoveredLandscape", {1280, 720}, {}},
                      // Strips that meet leave the whole screen to the map.
                      FrameCase{"StripsCoveringEverything", {540, 960}, {500, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFramingSizes, ATallPictureBetweenUnevenStrips) {
  // 600 of 1000 pixels left, from 150 up: 30 pixels per unit.
  const FramedView view = ViewFramingPicture({1000, 1000}, {250, 150}, engine::Rect{-5, -10, 10, 20});
  EXPECT_NEAR(view.orthographicSize, 500.0f / 30, 1e-4f);
  // The picture's centre 50 pixels below the screen's: the camera looks that far above it.
  EXPECT_NEAR(view.centre.x, 0, 1e-5f);
  EXPECT_NEAR(view.centre.y, 50.0f / 30, 1e-4f);
}

TEST(PictureFramingSizes, NothingToFrameGivesNoSize) {
  EXPECT_EQ(ViewFramingPicture({1000, 1000}, {}, engine::Rect{0, 0, 10, 0}).orthographicSize, 0);
  EXPECT_EQ(ViewFramingPicture({0, 1000}, {}, kIndia).orthographicSize, 0);
}

// In the scene: the first frame shows the whole picture on the portrait window.
TEST_F(CameraTest, StartUpFitShowsTheWholeMapPictureOnThePortraitWindow) {
  // SetUp's first frame did the fit; a fresh scene shows it again.
  LoadScene([this](engine::Scene& scene) { Build(scene); }, "Again");
  EXPECT_FLOAT_EQ(camera->orthographicSize(), PanAndZoomDetailed::kMaxOrthoSize);  // as set up
  RunFrames(1);
  const engine::Rect view = camera->visibleWorldRect();
  EXPECT_NEAR(view.xMin(), kPicture.xMin(), 1e-3f);
  EXPECT_NEAR(view.xMax(), kPicture.xMax(), 1e-3f);
  EXPECT_LE(view.yMin(), kPicture.yMin());
  EXPECT_GE(view.yMax(), kPicture.yMax());
  EXPECT_FLOAT_EQ(pan->defaultOrthoSize(), PanAndZoomDetailed::kMaxOrthoSize);
}

TEST_F(CameraTest, WithoutAPictureTheCameraKeepsItsSize) {
  LoadScene(
      [this](engine::Scene& scene) {
        Build(scene);
        pan->background = nullptr;
      },
      "NoPicture");
  RunFrames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), PanAndZoomDetailed::kMaxOrthoSize);
  EXPECT_TRUE(log.Contains("PanAndZoomDetailed: no background picture"));
}

}  // namespace
