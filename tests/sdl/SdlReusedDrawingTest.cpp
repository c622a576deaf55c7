// What the desktop backend keeps between frames (the map layer's picture,
// pre-stretched and pre-tinted picture pieces, trimmed text textures, the
// outlines of the map's meshes) never shows a stale or different picture:
// the real game screen looks the same drawn from scratch, still or panned,
// and every kind of change to the map shows on the next frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameScreens.h"
#include "SdlEngineHarness.h"
#include "app/scene/GameScene.h"
#include "engine/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/HelpfulHintsPanelScript.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

engine::SdlBackendOptions GameWindow(bool reuseDrawings) {
  engine::SdlBackendOptions options = SmallWindow(540, 960);
  options.window.softwareRenderer = true;
  options.reuseDrawings = reuseDrawings;
  options.sound = false;
  return options;
}

// The largest difference of a colour channel between two pictures of one size, and where.
struct Difference {
  int worst = 0, x = -1, y = -1;
};
Difference Compare(const engine::SdlPixels& a, const engine::SdlPixels& b) {
  Difference d;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      const int difference = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      if (difference > d.worst) d = {difference, x, y};
    }
  return d;
}

// The game screen over the map, a few frames after it was shown.
engine::SdlPixels GameScreenPicture(bool reuseDrawings, long long* mapLayerReuses = nullptr) {
  // Both pictures start from the same stored settings: the first game must
  // not leave the second one a tip already seen. The tip is taken as seen,
  // so that neither shows it sliding past.
  engine::Settings::Shared().DeleteAll();
  engine::Settings::Shared().SetInt(HelpfulHintsPanelScript::SIGNIN_TIP_SHOWN, 1);
  SdlEngineHarness harness(GameWindow(reuseDrawings));
  if (!harness.backend.isOpen()) return {};
  app::RegisterGameScenes(harness.engine.world());
  if (!harness.engine.world().LoadSceneNow(app::kIndiaMapSceneName)) return {};
  harness.RunFrames(1);
  if (!game_screens::ShowScreen(harness.engine.world(), "GameUIPanel")) return {};
  harness.RunFrames(3);
  engine::SdlPixels picture = harness.CaptureFrame();
  if (mapLayerReuses) *mapLayerReuses = harness.backend.mapLayerReuses();
  return picture;
}

TEST(SdlReusedDrawingTest, TheGameScreenLooksTheSameDrawnFromScratch) {
  long long reuses = 0;
  const engine::SdlPixels reused = GameScreenPicture(true, &reuses);
  const engine::SdlPixels fresh = GameScreenPicture(false);
  ASSERT_FALSE(reused.empty());
  ASSERT_EQ(reused.width, fresh.width);
  ASSERT_EQ(reused.height, fresh.height);
  EXPECT_GT(reuses, 0) << "the still map came from its picture";
  // A piece stretched once and blended later rounds a unit or two apart
  // from one stretched and blended in a single step; anything stale or
  // misplaced is far more than that.
  constexpr int kRoundingUnits = 2;
  int worst = 0, worstX = -1, worstY = -1;
  for (int y = 0; y < reused.height; ++y)
    for (int x = 0; x < reused.width; ++x) {
      const auto a = reused.At(x, y), b = fresh.At(x, y);
      const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      if (difference > worst) {
        worst = difference;
        worstX = x;
        worstY = y;
      }
    }
  EXPECT_LE(worst, kRoundingUnits) << "at column " << worstX << ", row " << worstY;
}

// The game screen over the map zoomed in, panned step by step (world
// units, fractions of a pixel among them); the picture after each step.
std::vector<engine::SdlPixels> PannedGameScreen(bool reuseDrawings, long long* mapLayerShifts = nullptr) {
  static const Vector3 kSteps[] = {{0.37f, 0, 0},      {0.52f, 0.04f, 0}, {-0.81f, 0.2f, 0}, {0, -0.55f, 0},
                                   {0.13f, 0.91f, 0},  {-1.7f, -1.1f, 0}, {2.3f, 0.6f, 0},   {0.004f, 0, 0},
                                   {-0.2f, -2.4f, 0}};
  engine::Settings::Shared().DeleteAll();
  engine::Settings::Shared().SetInt(HelpfulHintsPanelScript::SIGNIN_TIP_SHOWN, 1);
  SdlEngineHarness harness(GameWindow(reuseDrawings));
  std::vector<engine::SdlPixels> pictures;
  if (!harness.backend.isOpen()) return pictures;
  app::RegisterGameScenes(harness.engine.world());
  if (!harness.engine.world().LoadSceneNow(app::kIndiaMapSceneName)) return pictures;
  harness.RunFrames(1);
  if (!game_screens::ShowScreen(harness.engine.world(), "GameUIPanel")) return pictures;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return pictures;
  // Close in on the middle of the country: every step brings states in at the edges.
  camera->SetOrthographicSize(8);
  camera->transform().SetPosition(camera->transform().position() + Vector3{0, 2, 0});
  harness.RunFrames(3);
  for (const Vector3& step : kSteps) {
    camera->transform().Translate(step);
    pictures.push_back(harness.CaptureFrame());
  }
  if (mapLayerShifts) *mapLayerShifts = harness.backend.mapLayerShifts();
  return pictures;
}

TEST(SdlReusedDrawingTest, APannedMapLooksTheSameAsDrawnFromScratch) {
  long long shifts = 0;
  const std::vector<engine::SdlPixels> moved = PannedGameScreen(true, &shifts);
  const std::vector<engine::SdlPixels> fresh = PannedGameScreen(false);
  ASSERT_FALSE(moved.empty());
  ASSERT_EQ(moved.size(), fresh.size());
  EXPECT_GT(shifts, 0) << "the pan moved the kept picture of the map";
  for (size_t step = 0; step < moved.size(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step + 1));
    ASSERT_FALSE(moved[step].empty());
    ASSERT_EQ(moved[step].width, fresh[step].width);
    // The map itself matches pixel for pixel; only the interface's
    // prepared pieces round a unit or two apart (see above).
    const Difference d = Compare(moved[step], fresh[step]);
    EXPECT_LE(d.worst, 2) << "at column " << d.x << ", row " << d.y;
  }
}

constexpr Color kSea = Color::FromBytes(20, 40, 60);
constexpr Color kRed = Color::FromBytes(220, 40, 40);
constexpr Color kGreen = Color::FromBytes(40, 200, 60);
constexpr Color kBlue = Color::FromBytes(50, 110, 230);

std::shared_ptr<const engine::Sprite> Square(float size) {
  const float h = size / 2;
  return engine::Sprite::FromMesh("square", {{-h, -h}, {h, -h}, {h, h}, {-h, h}}, {0, 1, 2, 0, 2, 3});
}

// A red square at the origin over a green one to its right, and a blue line below.
struct MapLikeScene {
  engine::Camera* camera = nullptr;
  engine::SpriteRenderer* red = nullptr;
  engine::SpriteRenderer* green = nullptr;
  engine::LineRenderer* line = nullptr;

  void Build(engine::Scene& scene) {
    engine::SortingLayers::Current().SetLayers({"Background", "States", "Highlighted"});
    auto& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition(Vector3{0, 0, -10});
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetBackgroundColor(kSea);
    red = &AddSquare(scene, "red", {0, 0}, kRed, 1);
    green = &AddSquare(scene, "green", {1.5f, 0}, kGreen, 0);
    line = &scene.CreateGameObject("line").AddComponent<engine::LineRenderer>();
    line->SetPositions({{-2, -3, 0}, {2, -3, 0}});
    line->SetWidth(0.5f);
    line->SetColor(kBlue);
    line->SetSortingLayerName("States");
  }
  static engine::SpriteRenderer& AddSquare(engine::Scene& scene, const char* name, Vector2 at, Color color, int order) {
    auto& object = scene.CreateGameObject(name);
    object.transform().SetPosition(Vector3{at.x, at.y, 0});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Square(2));
    renderer.SetColor(color);
    renderer.SetSortingLayerName("States");
    renderer.SetSortingOrder(order);
    return renderer;
  }
};

struct ChangeCase {
  const char* what;
  std::function<void(MapLikeScene&)> change;
  Vector2 worldPoint;  // where the change shows, as the camera shows it before the change
  Color expected;
};

const ChangeCase kChanges[] = {
    {"a renderer's colour", [](MapLikeScene& s) { s.red->SetColor(kBlue); }, {-0.5f, 0}, kBlue},
    {"a renderer's transform",
     [](MapLikeScene& s) {
       s.red->transform().Translate({0, 2, 0});
     },
     {-0.5f, 0},
     kSea},
    {"a renderer disabled", [](MapLikeScene& s) { s.red->SetEnabled(false); }, {0.75f, 0}, kGreen},
    {"an object deactivated", [](MapLikeScene& s) { s.green->gameObject().SetActive(false); }, {2.2f, 0}, kSea},
    {"the sorting order", [](MapLikeScene& s) { s.green->SetSortingOrder(2); }, {0.75f, 0}, kGreen},
    {"the sprite", [](MapLikeScene& s) { s.red->SetSprite(Square(4)); }, {-1.8f, 1.8f}, kRed},
    {"a line's points",
     [](MapLikeScene& s) {
       s.line->SetPositions({{-2, -4, 0}, {2, -4, 0}});
     },
     {0, -3},
     kSea},
    {"a line's width", [](MapLikeScene& s) { s.line->SetWidth(2.0f); }, {0, -3.8f}, kBlue},
    {"the camera moved",
     [](MapLikeScene& s) {
       s.camera->transform().Translate({1.5f, 0, 0});
     },
     {0.25f, 0},
     kGreen},
    {"the camera zoomed", [](MapLikeScene& s) { s.camera->SetOrthographicSize(1.5f); }, {0, 1.4f}, kRed},
    {"the background colour", [](MapLikeScene& s) { s.camera->SetBackgroundColor(kGreen); }, {-2.5f, 3}, kGreen},
};

TEST(SdlReusedDrawingTest, EveryChangeToTheMapShowsOnTheNextFrame) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.what);
    SdlEngineHarness harness(GameWindow(true));
    ASSERT_TRUE(harness.backend.isOpen()) << harness.backend.lastError();
    MapLikeScene scene;
    harness.LoadScene([&](engine::Scene& s) { scene.Build(s); });
    harness.RunFrames(4);
    ASSERT_GT(harness.backend.mapLayerReuses(), 0) << "the still scene came from the kept picture";
    const Vector3 screen = scene.camera->WorldToScreenPoint(Vector3{c.worldPoint.x, c.worldPoint.y, 0});
    c.change(scene);
    const engine::SdlPixels& image = harness.CaptureFrame();
    EXPECT_TRUE(PixelIs(image, {screen.x, screen.y}, c.expected));
  }
}

}  // namespace
