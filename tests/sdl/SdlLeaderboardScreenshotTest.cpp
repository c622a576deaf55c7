// The leaderboard screen filled with the twelve demo players of
// `--seed-leaderboard`, drawn through the desktop backend the way a player
// reaches it: the real game on a data folder of its own, signed in as the
// anonymous player, the main menu's leaderboard button pressed. The picture
// goes to build/screenshots/leaderboard_filled.png for a reviewer; each of
// the ten rows is checked to show the expected place, name and coins, with
// glyphs of every one of its texts drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SdlGameFixture.h"
#include "app/LeaderboardSeed.h"
#include "app/PlatformServices.h"
#include "app/scene/GameScene.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "signin/GPGSAuthProvider.h"
#include "signin/SigninManager.h"

namespace {

constexpr const char* kRowContainer = "Canvas/LeaderBoardPanel/Board/LeaderBoardEntryContainer";
constexpr int kSeededPlayers = 12;
constexpr int kShownRows = 10;

// The row the board should show for the demo player at 1-based `place`: the
// seed gives the first players the most coins, so place n is demo player n.
struct ExpectedRow {
  std::string position, name, score;
};
ExpectedRow ExpectedRowAt(int place) {
  static const char* const names[] = {"Aarav", "Diya", "Kabir", "Ananya", "Vihaan", "Meera",
                                      "Arjun", "Saanvi", "Rohan", "Ishita", "Aditya", "Kavya"};
  static const char* const positions[] = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH", "7TH", "8TH", "9TH", "10TH"};
  const int coins = 40 + (kSeededPlayers - place) * 37 + (place * 13) % 29;
  return {positions[place - 1], names[place - 1], std::to_string(coins)};
}

class SdlLeaderboardScreenshotTest : public SdlGameTest {
 protected:

  // The rows shown (not the hidden template, not rows on their way out).
  std::vector<engine::GameObject*> ShownRows() {
    std::vector<engine::GameObject*> rows;
    engine::GameObject* container = world().Find(kRowContainer);
    if (!container) return rows;
    for (const auto& child : container->children())
      if (child->activeSelf() && !child->IsDestroyed() && child->name() != "OwnRankRow") rows.push_back(child.get());
    return rows;
  }
  // The player's own row under the ten, when they rank below them.
  engine::GameObject* OwnRankRow() {
    engine::GameObject* container = world().Find(kRowContainer);
    engine::GameObject* own = container ? container->FindChild("OwnRankRow") : nullptr;
    return own && own->activeSelf() && !own->IsDestroyed() ? own : nullptr;
  }


};

TEST_F(SdlLeaderboardScreenshotTest, TheMainMenuButtonShowsTheTenBestOfTheDemoBoard) {
  StartGame();
  Click("SkipButton");
  ASSERT_TRUE(RunUntil([this] { return Controller()->currentWindow() == GameController::Windows::MODE_SELECTION_SCREEN; }));
  ASSERT_TRUE(RunUntil([this] { return harness.log.Contains("UserScoreRetrievedCallback:"); }));

  ASSERT_EQ(app::SeedLeaderboard(*mPlatform->database(), kSeededPlayers), kSeededPlayers);
  ASSERT_TRUE(RunUntil([this] { return ShownRows().size() == static_cast<size_t>(kShownRows); }));

  Click("PlayQuizButton", 70);
  ASSERT_EQ(Controller()->currentWindow(), GameController::Windows::MAIN_MENU);
  Click("LeaderboardButton", 1);
  ASSERT_EQ(Controller()->currentWindow(), GameController::Windows::LEADER_BOARD_SCREEN);
  // The screen slides in from the side; the picture is taken once it rests.
  ASSERT_TRUE(RunUntilResting(Controller()->mLeaderBoardPanel));
  harness.RunFrames(2);

  const engine::SdlPixels& image = harness.CaptureFrame();
  EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath("leaderboard_filled.png")));

  const std::vector<engine::GameObject*> rows = ShownRows();
  ASSERT_EQ(rows.size(), static_cast<size_t>(kShownRows));
  for (int n = 0; n < kShownRows; ++n) {
    SCOPED_TRACE("row " + std::to_string(n + 1));
    const ExpectedRow expected = ExpectedRowAt(n + 1);
    const struct {
      const char* child;
      const std::string& text;
    } cells[] = {{"PositionText", expected.position}, {"NameText", expected.name}, {"ScoreText", expected.score}};
    for (const auto& cell : cells) {
      SCOPED_TRACE(cell.child);
      const engine::Text* text = rows[n]->FindChild(cell.child)->GetComponent<engine::Text>();
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text(), cell.text);
      EXPECT_TRUE(text->isActiveAndEnabled());
      EXPECT_GE(InkOf(*text, image), 15) << "no glyphs for \"" << text->text() << "\"";
    }
  }
  // The player, below most of the demo players, finds their own place under the ten, drawn.
  engine::GameObject* own = OwnRankRow();
  ASSERT_NE(own, nullptr);
  const engine::Text& place = *own->FindChild("PositionText")->GetComponent<engine::Text>();
  EXPECT_GT(std::stoi(place.text()), kShownRows) << place.text();
  EXPECT_GE(InkOf(place, image), 15);
  EXPECT_GE(InkOf(*own->FindChild("NameText")->GetComponent<engine::Text>(), image), 15);
}

}  // namespace
