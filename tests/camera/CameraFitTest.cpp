// The start-up fit of the camera to the map picture.

#include <gtest/gtest.h>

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
