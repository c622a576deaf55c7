// Confetti drawn by the desktop backend: a particle system on a UI element
// is drawn in canvas units around the element's centre, one on the map in
// world units, each particle a square of its colour; and flying confetti
// over the still map does not freeze in the map's kept picture.

#include <gtest/gtest.h>

#include "SdlEngineHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::Vector3;

constexpr Color kSea = Color::FromBytes(20, 40, 60);
constexpr Color kPink = Color::FromBytes(240, 60, 170);
constexpr Color kYellow = Color::FromBytes(250, 220, 30);

// One still particle of `color`, `size` units wide, at `at` (local units).
void PlaceParticle(engine::ParticleSystem& system, engine::Vector2 at, float size, Color color) {
  engine::ParticleSettings& s = system.settings();
  s.startSpeed = {0, 0};
  s.startSize = {size, size};
  s.startColor = {color, color};
  s.startLifetime = {100, 100};
  s.fadeOutFraction = 0;
  system.Emit(1);
  system.Simulate(1e-4f);
  // Emit placed it at the origin; the test moves the whole system instead.
  ASSERT_EQ(system.particleCount(), 1);
  system.transform().SetLocalPosition(Vector3{at.x, at.y, 0});
}

class SdlConfettiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness.backend.isOpen()) << harness.backend.lastError();
    harness.LoadScene([this](engine::Scene& scene) {
      auto& cameraObject = scene.CreateGameObject("Main Camera");
      cameraObject.SetTag(engine::Camera::kMainCameraTag);
      cameraObject.transform().SetPosition(Vector3{0, 0, -10});
      camera = &cameraObject.AddComponent<engine::Camera>();
      camera->SetOrthographicSize(5);
      camera->SetBackgroundColor(kSea);
      onMap = &scene.CreateGameObject("MapConfetti").AddComponent<engine::ParticleSystem>();

      auto& canvasObject = scene.CreateGameObject("Canvas");
      canvasObject.AddComponent<engine::RectTransform>();
      canvasObject.AddComponent<engine::Canvas>().SetReferenceResolution({540, 960}, 0);
      auto& element = canvasObject.CreateChild("ParticleEffect");
      elementRect = &element.AddComponent<engine::RectTransform>();
      elementRect->SetSizeDelta({100, 100});
      elementRect->SetAnchoredPosition({0, 200});
      onCanvas = &element.AddComponent<engine::ParticleSystem>();
    });
  }

  SdlEngineHarness harness{SmallWindow(540, 960)};
  engine::Camera* camera = nullptr;
  engine::ParticleSystem* onMap = nullptr;
  engine::ParticleSystem* onCanvas = nullptr;
  engine::RectTransform* elementRect = nullptr;
};

TEST_F(SdlConfettiTest, ParticlesAreDrawnOnTheCanvasAndOnTheMap) {
  harness.RunFrames(1);
  PlaceParticle(*onMap, {-2, -2}, 1.0f, kYellow);
  engine::ParticleSettings& s = onCanvas->settings();
  s.startSpeed = {0, 0};
  s.startSize = {40, 40};
  s.startColor = {kPink, kPink};
  s.startLifetime = {100, 100};
  s.fadeOutFraction = 0;
  onCanvas->Emit(1);
  const engine::SdlPixels& image = harness.CaptureFrame();
  const Vector3 mapPoint = camera->WorldToScreenPoint(Vector3{-2, -2, 0});
  EXPECT_TRUE(PixelIs(image, {mapPoint.x, mapPoint.y}, kYellow)) << "a square of one world unit";
  EXPECT_TRUE(PixelIs(image, {mapPoint.x + 80, mapPoint.y}, kSea))
      << "96 pixels a unit: 80 pixels off is outside at any turn";
  const engine::Vector2 centre = elementRect->screenRect().center();
  EXPECT_TRUE(PixelIs(image, centre, kPink)) << "at the element's centre";
  EXPECT_TRUE(PixelIs(image, {centre.x + 10, centre.y + 10}, kPink)) << "40 canvas units wide, at any turn";
  EXPECT_TRUE(PixelIs(image, {centre.x + 30, centre.y}, kSea));
}

TEST_F(SdlConfettiTest, FlyingConfettiOverTheStillMapKeepsMoving) {
  engine::ParticleSettings& s = onMap->settings();
  s.startSpeed = {2, 2};  // world units per second, upwards
  s.startSize = {0.6f, 0.6f};
  s.startColor = {kYellow, kYellow};
  s.startLifetime = {100, 100};
  s.fadeOutFraction = 0;
  harness.RunFrames(1);
  onMap->Emit(1);
  harness.RunFrames(3);
  const engine::Vector2 before = onMap->particles().front().position;
  harness.RunFrames(30);  // about half a second of real frames, at least a frame's worth of flight
  const engine::Vector2 now = onMap->particles().front().position;
  ASSERT_GT(now.y - before.y, 0.0f);
  const engine::SdlPixels& image = harness.CaptureFrame();
  const engine::Vector2 drawnAt = onMap->particles().front().position;
  const Vector3 screen = camera->WorldToScreenPoint(Vector3{drawnAt.x, drawnAt.y, 0});
  EXPECT_TRUE(PixelIs(image, {screen.x, screen.y}, kYellow)) << "where the particle is now";
}

}  // namespace
