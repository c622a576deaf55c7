// The map of India drawn through the desktop backend at the default view,
// with a game-screen UI over it: the picture goes to build/screenshots/
// and shows the map filled and the texts drawn.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "IndiaMapTestScene.h"
#include "SdlEngineHarness.h"

namespace {

// Draws the map scene anew for each test and keeps the captured frame in `image`. SetUp stops at a
// closed backend, missing map data or an empty picture, so the tests can read pixels without
// checking again. One test samples the map's colours, the other counts the pixels of the
// question's text.
class SdlMapPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness.backend.isOpen()) << harness.backend.lastError();
    const auto map = MapData::Load();
    ASSERT_TRUE(map.has_value());
    harness.LoadScene([&](engine::Scene& scene) { india_map_test_scene::Build(scene, *map); });
    harness.RunFrames(1);
    image = harness.CaptureFrame();
    ASSERT_FALSE(image.empty());
  }

  SdlEngineHarness harness{SmallWindow(540, 960)};
  engine::SdlPixels image;
};

TEST_F(SdlMapPictureTest, TheMapFillsTheMiddleOfTheScreenInStateColours) {
  ASSERT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath("map_game_screen.png")));
  std::set<std::tuple<int, int, int>> stateColoursSeen;
  int land = 0, samples = 0;
  // A grid of 100 rows by 85 columns gives 8500 samples, so more than 4250 must not be sea.
  for (int y = 300; y < 700; y += 4)
    for (int x = 100; x < 440; x += 4, ++samples) {
      const auto p = image.At(x, y);
      if (!NearColor(p, india_map_test_scene::kSea, 12)) ++land;
      // The tolerance is tighter than for the sea, to keep the state colours apart. The set holds
      // palette colours, so a colour counts once however many samples hit it.
      for (const engine::Color& c : india_map_test_scene::kStateColours)
        if (NearColor(p, c, 3)) stateColoursSeen.insert({c.r * 255, c.g * 255, c.b * 255});
    }
  EXPECT_GT(land, samples / 2) << "the middle of the screen is land, not sea";
  EXPECT_GE(stateColoursSeen.size(), 4u) << "neighbouring states in different colours";
}

TEST_F(SdlMapPictureTest, TheQuestionTextIsDrawn) {
  const engine::Rect rect = harness.engine.world()
                                .Find("Canvas/QuestionPanel/QuestionText")
                                ->GetComponent<engine::RectTransform>()
                                ->screenRect();
  int ink = 0;
  // The text's rectangle is in screen coordinates, hence AtScreenPoint here where the map test
  // reads At.
  for (int y = static_cast<int>(rect.yMin()); y < static_cast<int>(rect.yMax()); ++y)
    for (int x = static_cast<int>(rect.xMin()); x < static_cast<int>(rect.xMax()); ++x)
      ink += NearColor(image.AtScreenPoint(x, y), engine::Color::FromBytes(40, 44, 52), 12) ? 1 : 0;
  EXPECT_GT(ink, 300);
}

}  // namespace
