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

#include "SdlEngineHarness.h"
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

class SdlLeaderboardScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    mData = std::filesystem::temp_directory_path() /
            ("trivora-sdl-leaderboard-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(mData);
    engine::DataFolder::SetOverride(mData);
    ASSERT_TRUE(harness.backend.isOpen()) << harness.backend.lastError();
  }
  void TearDown() override {
    harness.engine.world().Shutdown();
    engine::Http::Shared().WaitUntilIdle(std::chrono::seconds(5));
    mPlatform.reset();
    engine::Localization::Shared().SetLanguage(engine::Localization::kEnglish);
    engine::Application::Reset();
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(mData);
    engine::Log::SetStderrEnabled(true);
  }

  // The game as it starts on a fresh device, up to its first screen.
  void StartGame() {
    engine::Settings::ResetShared();
    SigninManager::getInstance().ResetForTests();
    GPGSAuthProvider::getInstance().ResetForTests();
    app::DefineAllSettings(mConfig);
    engine::Application::ApplyConfig(mConfig);
    mPlatform = std::make_unique<app::PlatformServices>(mConfig);
    app::RegisterGameScenes(world());
    ASSERT_TRUE(world().LoadSceneNow(app::kFirstSceneName));
    for (int frame = 0; frame < 10 && !Controller(); ++frame) harness.RunFrames(1);
    ASSERT_NE(Controller(), nullptr) << "the game scene never came";
    harness.RunFrames(2);
  }

  engine::World& world() { return harness.engine.world(); }
  GameController* Controller() { return world().FindObjectOfType<GameController>(); }

  void Click(const std::string& button, int framesAfter = 10) {
    ASSERT_TRUE(engine::EventSystem::Current().Click(button)) << button;
    harness.RunFrames(framesAfter);
  }
  // The sign-in and the database answer from worker threads; gives up
  // (false) only after a bound that a hung service reaches.
  bool RunUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      harness.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    harness.RunFrames(2);
    return true;
  }

  // The rows shown (not the hidden template, not rows on their way out).
  std::vector<engine::GameObject*> ShownRows() {
    std::vector<engine::GameObject*> rows;
    engine::GameObject* container = world().Find(kRowContainer);
    if (!container) return rows;
    for (const auto& child : container->children())
      if (child->activeSelf() && !child->IsDestroyed()) rows.push_back(child.get());
    return rows;
  }

  // Pixels of the text's own colour inside its rectangle: its glyphs.
  static int InkOf(const engine::Text& text, const engine::SdlPixels& image) {
    const engine::Rect r = text.gameObject().GetComponent<engine::RectTransform>()->screenRect();
    int ink = 0;
    for (int y = std::max(0, static_cast<int>(r.yMin())); y < std::min(image.height, static_cast<int>(r.yMax())); ++y)
      for (int x = std::max(0, static_cast<int>(r.xMin())); x < std::min(image.width, static_cast<int>(r.xMax())); ++x)
        ink += NearColor(image.AtScreenPoint(x, y), text.drawColor(), 24) ? 1 : 0;
    return ink;
  }

  std::filesystem::path mData;
  SdlEngineHarness harness{SmallWindow(540, 960)};
  engine::Config mConfig;
  std::unique_ptr<app::PlatformServices> mPlatform;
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
  ASSERT_TRUE(RunUntil([this] { return std::abs(Controller()->mLeaderBoardPanel->anchoredPosition().x) < 1e-3f; }));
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
}

}  // namespace
