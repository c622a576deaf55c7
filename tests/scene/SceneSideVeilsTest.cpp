// In a window wider than a phone, a dimmed screen on the phone-shaped
// column dims the whole map: the side veils cover the window beside the
// column and keep touches off the map there. The game screen, and a window
// the column fills, have none.

#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

const char* const kScreens[] = {"SigninPanel", "GameSelectionPanel", "MainMenuUIPanel", "GameUIPanel",
                                "ScorePanel", "LeaderBoardPanel", "PuzzlePanel", "PuzzleScorePanel"};

class SceneSideVeilsTest : public SceneTest {
 protected:
  // `shown` on the column, every other screen waiting at the side.
  void Show(const std::string& shown) {
    for (const char* name : kScreens)
      Get(std::string("Canvas/") + name).GetComponent<engine::RectTransform>()->SetAnchoredPosition(
          {name == shown ? 0.0f : -800.0f, 0});
    engine.RunFrame();
  }
  bool VeilsShown() { return Get("ColumnSideVeils/LeftVeil").activeSelf() && Get("ColumnSideVeils/RightVeil").activeSelf(); }
  engine::Rect VeilRect(const char* side) {
    return Get(std::string("ColumnSideVeils/") + side).GetComponent<engine::RectTransform>()->screenRect();
  }
};

TEST_F(SceneSideVeilsTest, ADimmedScreenInAWideWindowDimsAndGuardsTheSides) {
  backend.SetScreenSize({1920, 1080});
  Show("MainMenuUIPanel");
  ASSERT_TRUE(VeilsShown());
  const engine::Rect column = Get("Canvas").GetComponent<engine::Canvas>()->screenArea();
  EXPECT_EQ(VeilRect("LeftVeil"), (engine::Rect{0, 0, column.xMin(), 1080}));
  EXPECT_EQ(VeilRect("RightVeil"), (engine::Rect{column.xMax(), 0, 1920 - column.xMax(), 1080}));
  EXPECT_TRUE(engine::EventSystem::Current().IsPointerOverUI({20, 540})) << "the map beside the menu takes no touch";

  Show("GameUIPanel");
  EXPECT_FALSE(VeilsShown()) << "the game screen leaves the whole map to the player";
  EXPECT_FALSE(engine::EventSystem::Current().IsPointerOverUI({20, 540}));
}

TEST_F(SceneSideVeilsTest, APhoneShapedWindowHasNoSides) {
  for (const engine::Vector2 window : {engine::Vector2{1080, 1920}, {540, 1200}}) {
    SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
    backend.SetScreenSize(window);
    Show("MainMenuUIPanel");
    EXPECT_FALSE(VeilsShown());
  }
}

}  // namespace
