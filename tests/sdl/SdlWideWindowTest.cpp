// A window wider than a phone: a canvas keeping the reference's shape is
// drawn in a centred column, a screen waiting at -800 beside it is neither
// drawn nor hit, and the map (the camera's background here) fills the sides.

#include <gtest/gtest.h>

#include "SdlEngineHarness.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;

// The three colours lie far apart, so a single sampled pixel tells the map, the shown screen and
// the waiting screen from one another.
constexpr Color kSea = Color::FromBytes(20, 40, 60);
constexpr Color kShown = Color::FromBytes(40, 200, 60);
constexpr Color kWaiting = Color::FromBytes(220, 40, 40);

// A full-size screen of one colour, `x` canvas units from its place.
void AddScreen(engine::GameObject& canvas, const char* name, float x, Color color) {
  engine::GameObject& screen = canvas.CreateChild(name);
  auto& rect = screen.AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with no size delta stretch the screen over its parent, so `x`
  // moves it without changing its size.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({x, 0});
  auto& image = screen.AddComponent<engine::Image>();
  image.SetColor(color);
  // Makes the screen a target for touches; without it, the hit check beside the column would pass
  // even with the waiting screen in reach.
  image.SetRaycastTarget(true);
}

TEST(SdlWideWindowTest, TheScreensKeepAPhoneShapedColumnInTheMiddle) {
  SdlEngineHarness harness(SmallWindow(960, 480));
  ASSERT_TRUE(harness.backend.isOpen()) << harness.backend.lastError();
  harness.LoadScene([](engine::Scene& scene) {
    auto& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(kSea);

    engine::GameObject& canvasObject = scene.CreateGameObject("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({800, 1422}, 0);
    canvas.SetKeepReferenceShape(true);
    canvasObject.AddComponent<engine::RectTransform>();
    AddScreen(canvasObject, "Shown", 0, kShown);
    // One reference width to the left, so its right edge would meet the column's left edge. On a
    // 960 by 480 screen the column is about 270 pixels wide, from 345 to 615, and the waiting
    // screen's place runs from 75 to 345.
    AddScreen(canvasObject, "Waiting", -800, kWaiting);
  });
  const engine::SdlPixels& image = harness.CaptureFrame();
  ASSERT_FALSE(image.empty());

  const engine::Rect column =
      harness.engine.world().Find("Canvas")->GetComponent<engine::Canvas>()->screenArea();
  const float screenWidth = harness.engine.screenSize().x, screenHeight = harness.engine.screenSize().y;
  EXPECT_NEAR(column.width / column.height, 800.0f / 1422.0f, 0.01f);
  EXPECT_NEAR(column.center().x, screenWidth / 2, 1.0f);

  const float middle = screenHeight / 2;
  EXPECT_TRUE(PixelIs(image, {column.center().x, middle}, kShown));
  EXPECT_TRUE(PixelIs(image, {column.xMin() + 2, middle}, kShown));
  // Three pixels out falls inside the waiting screen's place, so red here would mean it is drawn
  // outside the column.
  EXPECT_TRUE(PixelIs(image, {column.xMin() - 3, middle}, kSea)) << "the waiting screen stays out of sight";
  EXPECT_TRUE(PixelIs(image, {4, middle}, kSea));
  EXPECT_TRUE(PixelIs(image, {column.xMax() + 3, middle}, kSea));

  const engine::EventSystem& events = engine::EventSystem::Current();
  EXPECT_TRUE(events.IsPointerOverUI({column.center().x, middle}));
  // Twenty pixels out is still within the waiting screen's place, about x = 325 in a 960-pixel
  // window.
  EXPECT_FALSE(events.IsPointerOverUI({column.xMin() - 20, middle})) << "beside the column the map takes the touch";
}

}  // namespace
