// Screen ↔ world through the orthographic camera at several screen sizes,
// view sizes and camera positions, and which camera is the main one.

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Checks the orthographic camera's conversions between screen, world and viewport, then the choice
// of the main camera. Each case sets a screen size, half the view's height in world units, and the
// camera's place and turn; MakeCamera builds a scene from it. The test compares known points with
// values worked out by hand and sends others to the world and back. The remaining tests use their
// own scenes to change which tagged cameras are eligible and to check one off-centre point.
struct CameraCase {
  Vector2 screenPixels;
  float orthographicSize;
  Vector3 cameraPosition;
  float rotationDegrees;
};

class CameraConversions : public EngineTest, public ::testing::WithParamInterface<CameraCase> {
 protected:
  // Loads a fresh scene holding one tagged camera. The screen size goes to the backend, not to the
  // camera, which derives its aspect from it.
  engine::Camera& MakeCamera(const CameraCase& c) {
    backend.SetScreenSize(c.screenPixels);
    LoadScene([](engine::Scene&) {});
    auto& o = world().activeScene().CreateGameObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetLocalPosition(c.cameraPosition);
    o.transform().SetLocalRotation(c.rotationDegrees);
    auto& camera = o.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(c.orthographicSize);
    return camera;
  }
};

// Runs once for each case in the list below. World positions get a looser tolerance than viewport
// fractions, and pixels the loosest, since float error grows with the size of the values.
TEST_P(CameraConversions, ScreenCentreAndCornersMapToTheViewAndBack) {
  const CameraCase& c = GetParam();
  engine::Camera& camera = MakeCamera(c);
  const float aspect = c.screenPixels.x / c.screenPixels.y;
  EXPECT_FLOAT_EQ(camera.aspect(), aspect);

  // The middle of the screen must land on the camera itself, whatever its rotation. A screen z of
  // 0 gives the camera's own z, so screen z counts depth from the camera.
  const Vector3 centre = camera.ScreenToWorldPoint({c.screenPixels.x / 2, c.screenPixels.y / 2, 0});
  EXPECT_NEAR(centre.x, c.cameraPosition.x, 1e-3f);
  EXPECT_NEAR(centre.y, c.cameraPosition.y, 1e-3f);
  EXPECT_NEAR(centre.z, c.cameraPosition.z, 1e-4f);

  // The corner formula holds only while the view is aligned with the world axes, so turned cameras
  // skip it. For 1080 by 1920 and size 5 the aspect is 0.5625, which puts the bottom left at
  // (-2.8125, -5) from the camera.
  if (c.rotationDegrees == 0) {
    const Vector3 bottomLeft = camera.ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(bottomLeft.x, c.cameraPosition.x - c.orthographicSize * aspect, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, c.cameraPosition.y - c.orthographicSize, 1e-3f);
    const engine::Rect view = camera.visibleWorldRect();
    EXPECT_NEAR(view.height, 2 * c.orthographicSize, 1e-3f);
    EXPECT_NEAR(view.width, 2 * c.orthographicSize * aspect, 1e-3f);
  }

  // The round trip covers turned cameras too. The third point has unequal fractions, so swapped
  // axes would show, and a depth of 10, which must survive the way back.
  for (const Vector3 screen : {Vector3{0, 0, 0}, Vector3{c.screenPixels.x, c.screenPixels.y, 0},
                               Vector3{c.screenPixels.x * 0.3f, c.screenPixels.y * 0.8f, 10}}) {
    const Vector3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen));
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
    EXPECT_NEAR(back.z, screen.z, 1e-4f);
    const Vector3 viewport = camera.ScreenToViewportPoint(screen);
    EXPECT_NEAR(viewport.x, screen.x / c.screenPixels.x, 1e-6f);
    EXPECT_NEAR(viewport.y, screen.y / c.screenPixels.y, 1e-6f);
  }
}

// Covers portrait, landscape and square screens, cameras away from the origin, one at z 0, and
// turns of 90 and 30 degrees.
INSTANTIATE_TEST_SUITE_P(ScreensAndViews, CameraConversions,
                         ::testing::Values(CameraCase{{1080, 1920}, 5, {0, 0, -10}, 0},
                                           CameraCase{{1920, 1080}, 22.40063f, {3.5f, -7.25f, -10}, 0},
                                           CameraCase{{800, 800}, 1, {-100, 40, 0}, 0},
                                           CameraCase{{720, 1600}, 12, {2, 3, -10}, 90},
                                           CameraCase{{1280, 720}, 8, {0, 0, -10}, 30}));

class MainCameraTest : public EngineTest {};

// The untagged camera is created first, so a lookup that ignored the tag would return it.
TEST_F(MainCameraTest, TheFirstActiveEnabledCameraTaggedMainCamera) {
  engine::Camera* untagged = nullptr;
  engine::Camera* first = nullptr;
  engine::Camera* second = nullptr;
  LoadScene([&](engine::Scene& s) {
    untagged = &s.CreateGameObject("Minimap").AddComponent<engine::Camera>();
    auto& a = s.CreateGameObject("Main Camera");
    a.SetTag("MainCamera");
    first = &a.AddComponent<engine::Camera>();
    auto& b = s.CreateGameObject("Spare Camera");
    b.SetTag("MainCamera");
    second = &b.AddComponent<engine::Camera>();
  });
  EXPECT_EQ(engine::Camera::main(), first);
  // Deactivating the object and disabling the component each rule a camera out. With both tagged
  // cameras out the answer is null, not the untagged one.
  first->gameObject().SetActive(false);
  EXPECT_EQ(engine::Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);
  // The first camera takes over again once active, so the choice follows the current state and is
  // not fixed by an earlier lookup.
  first->gameObject().SetActive(true);
  EXPECT_EQ(engine::Camera::main(), first);
  EXPECT_NE(untagged, nullptr);
}

TEST_F(MainCameraTest, AWorldPointRightOfTheCameraIsRightOfTheScreenCentre) {
  backend.SetScreenSize({1000, 500});
  LoadScene([](engine::Scene& s) {
    auto& o = s.CreateGameObject("Main Camera");
    o.SetTag("MainCamera");
    o.AddComponent<engine::Camera>().SetOrthographicSize(5);
  });
  // The half-height is 5 units over 250 pixels, so 2.5 units up adds 125 to the centre at 250.
  // Screen y grows upwards, as world y does.
  const Vector3 screen = engine::Camera::main()->WorldToScreenPoint({5, 2.5f, 0});
  EXPECT_NEAR(screen.x, 750, 1e-3f);  // half-width is 10 world units over 500 pixels
  EXPECT_NEAR(screen.y, 375, 1e-3f);
}

}  // namespace
