// The pan-and-zoom camera in the real game scene: attached to the main
// camera with the map picture as its framed view and bounds, and close
// enough at the closest zoom for the smallest states to be easy to touch.

#include <gtest/gtest.h>

#include <string>

#include "camera/PanAndZoomDetailed.h"
#include "core/GameEvents.h"
#include "engine/render/BoundsBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/SceneFixture.h"
#include "shell/GameController.h"

namespace {

PanAndZoomDetailed& CameraControl(engine::GameObject& camera) {
  PanAndZoomDetailed* control = camera.GetComponent<PanAndZoomDetailed>();
  if (!control) throw std::runtime_error("Main Camera has no PanAndZoomDetailed");
  return *control;
}

TEST_F(SceneTest, MainCameraPansWithinTheMapPicture) {
  PanAndZoomDetailed& control = CameraControl(Get("Main Camera"));
  EXPECT_EQ(control.background, Get("Map/Background").GetComponent<engine::SpriteRenderer>());
  EXPECT_TRUE(control.useBounds);
  EXPECT_FLOAT_EQ(control.boundMinX, map.background.xMin());
  EXPECT_FLOAT_EQ(control.boundMaxX, map.background.xMax());
  EXPECT_FLOAT_EQ(control.boundMinY, map.background.yMin());
  EXPECT_FLOAT_EQ(control.boundMaxY, map.background.yMax());
  EXPECT_TRUE(control.frameWholeMap);
  // The map's zoom range; on the portrait phone the whole map needs more
  // than its height, so the widest zoom is the framed default view.
  EXPECT_EQ(PanAndZoomDetailed::kMinOrthoSize, map.minCameraSize);
  EXPECT_EQ(PanAndZoomDetailed::kMaxOrthoSize, map.maxCameraSize);
  EXPECT_GT(control.defaultOrthoSize(), map.maxCameraSize);
  EXPECT_FLOAT_EQ(control.widestOrthoSize(), control.defaultOrthoSize());
}

// 48 pixels is the least a finger can hit without care (about 9 mm on the
// phone the game was made for).
constexpr float kComfortablePixels = 48;

class SmallStates : public SceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SmallStates, AreComfortableTargetsAtTheClosestZoomOnThePortraitWindow) {
  backend.SetScreenSize({540, 960});
  const MapRegion* region = map.FindRegion(GetParam());
  ASSERT_NE(region, nullptr);
  engine::BoundsBuilder box;
  for (const MapPolygon& polygon : region->polygons)
    for (const engine::Vector2& p : polygon.points) box.Add(p);
  const engine::Rect extent = box.Build();

  GameEvents::Raise(GameEvents::WindowChanged{GameController::Windows::GAME_SCREEN});
  engine::Camera& camera = *engine::Camera::main();
  const engine::Vector3 centre = camera.WorldToScreenPoint({extent.center().x, extent.center().y, 0});
  // Two fingers about the state spread far apart, then are taken away
  // (cancelled, so that no button under them is clicked).
  backend.PressPointer(0, {centre.x - 5, centre.y});
  backend.PressPointer(1, {centre.x + 5, centre.y});
  engine.RunFrame();
  backend.MovePointer(0, {centre.x - 400, centre.y});
  backend.MovePointer(1, {centre.x + 400, centre.y});
  engine.RunFrame();
  backend.CancelPointer(0);
  backend.CancelPointer(1);
  engine.RunFrame();
  engine.RunFrame();
  ASSERT_FLOAT_EQ(camera.orthographicSize(), map.minCameraSize);

  const engine::Vector3 low = camera.WorldToScreenPoint({extent.xMin(), extent.yMin(), 0});
  const engine::Vector3 high = camera.WorldToScreenPoint({extent.xMax(), extent.yMax(), 0});
  const float widthPixels = high.x - low.x, heightPixels = high.y - low.y;
  RecordProperty("widthPixels", std::to_string(widthPixels));
  RecordProperty("heightPixels", std::to_string(heightPixels));
  EXPECT_GE(widthPixels, kComfortablePixels) << GetParam();
  EXPECT_GE(heightPixels, kComfortablePixels) << GetParam();
  // Still on screen after the zoom about it.
  EXPECT_TRUE(camera.visibleWorldRect().Contains(extent.center())) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Camera, SmallStates, ::testing::Values("Goa_base", "Sikkim", "Tripura", "Delhi"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
