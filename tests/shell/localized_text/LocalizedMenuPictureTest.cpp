// The main menu as the desktop window draws it after a start in Hindi, and
// again after the switch to English: the captions on screen change with the
// language. Both pictures go to build/screenshots/ for a reviewer
// ("main_menu_hindi.png", "main_menu_english.png").

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/PlatformServices.h"
#include "app/scene/GameScene.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Http.h"
#include "engine/Localization.h"
#include "engine/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "sdl/GameScreens.h"
#include "sdl/SdlEngineHarness.h"
#include "shell/GameController.h"
#include "signin/GPGSAuthProvider.h"
#include "signin/SigninManager.h"

namespace {

using engine::Localization;

constexpr const char* kMenu = "Canvas/MainMenuUIPanel/";

class LocalizedMenuPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    mData = std::filesystem::temp_directory_path() /
            ("trivora-localized-menu-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(mData);
    engine::DataFolder::SetOverride(mData);
    engine::Settings::Shared().SetInt(GameController::USER_SELECTED_LANGUAGE, GameController::HINDI);
    app::DefineAllSettings(mConfig);
    engine::Application::ApplyConfig(mConfig);
    mHarness = std::make_unique<SdlEngineHarness>(SmallWindow(540, 960));
    ASSERT_TRUE(mHarness->backend.isOpen()) << mHarness->backend.lastError();
    mPlatform = std::make_unique<app::PlatformServices>(mConfig);
    app::RegisterGameScenes(World());
    ASSERT_TRUE(World().LoadSceneNow(app::kFirstSceneName));
    ASSERT_TRUE(RunUntil([this] { return World().FindObjectOfType<GameController>() != nullptr; }));
  }
  void TearDown() override {
    if (mHarness) {
      World().Shutdown();
      engine::Http::Shared().WaitUntilIdle(std::chrono::seconds(5));
    }
    mPlatform.reset();
    mHarness.reset();
    Localization::Shared().SetLanguage(Localization::kEnglish);
    engine::Application::Reset();
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(mData);
    engine::Log::SetStderrEnabled(true);
  }

  engine::World& World() { return mHarness->engine.world(); }
  GameController& Hub() { return *World().FindObjectOfType<GameController>(); }
  // The sign-in services answer from their threads: real time, with a bound
  // only a hung service reaches.
  bool RunUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      mHarness->engine.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The player's way to the quiz's main menu; the window's frames take real
  // time, so the last slide is finished at once rather than waited for.
  void GoToMainMenu() {
    ASSERT_TRUE(engine::EventSystem::Current().Click("SkipButton"));
    ASSERT_TRUE(RunUntil([this] { return Hub().currentWindow() == GameController::Windows::MODE_SELECTION_SCREEN; }));
    ASSERT_TRUE(engine::EventSystem::Current().Click("PlayQuizButton"));
    mHarness->RunFrames(2);
    ASSERT_EQ(Hub().currentWindow(), GameController::Windows::MAIN_MENU);
    ASSERT_TRUE(game_screens::ShowScreen(World(), "MainMenuUIPanel"));
    // The stored score answers from the database's thread and may set the
    // new player's starting gems after the menu shows; wait for it, so both
    // pictures show the same counts.
    ASSERT_TRUE(RunUntil([] { return engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, 0) == 1; }));
    mHarness->RunFrames(2);
  }
  engine::Rect ScreenRectOf(const std::string& path) {
    return World().Find(path)->GetComponent<engine::RectTransform>()->screenRect();
  }
  // Pixels inside `rect` (screen points, from the bottom) that differ between the pictures.
  static int DifferingPixels(const engine::SdlPixels& a, const engine::SdlPixels& b, const engine::Rect& rect) {
    int count = 0;
    for (int y = static_cast<int>(rect.yMin()); y < static_cast<int>(rect.yMax()); ++y)
      for (int x = static_cast<int>(rect.xMin()); x < static_cast<int>(rect.xMax()); ++x)
        if (!NearColor(a.AtScreenPoint(x, y), ToColor(b.AtScreenPoint(x, y)), 24)) ++count;
    return count;
  }
  static engine::Color ToColor(engine::SdlPixels::Rgba p) { return engine::Color::FromBytes(p.r, p.g, p.b); }

  std::filesystem::path mData;
  engine::Config mConfig;
  std::unique_ptr<SdlEngineHarness> mHarness;
  std::unique_ptr<app::PlatformServices> mPlatform;
};

TEST_F(LocalizedMenuPictureTest, TheMenuCaptionsOnScreenChangeWithTheLanguage) {
  ASSERT_EQ(Localization::Shared().Language(), Localization::kHindi);
  GoToMainMenu();
  const engine::SdlPixels hindi = mHarness->CaptureFrame();
  ASSERT_FALSE(hindi.empty());
  ASSERT_TRUE(engine::SdlScreenshot::SavePng(hindi, ScreenshotPath("main_menu_hindi.png")));

  Localization::Shared().SetLanguage(Localization::kEnglish);
  const engine::SdlPixels english = mHarness->CaptureFrame();
  ASSERT_TRUE(engine::SdlScreenshot::SavePng(english, ScreenshotPath("main_menu_english.png")));

  // Each caption's ink moves; the pill under it does not.
  for (const char* caption : {"PlayButton/Text", "TitleRibbon/TitleText", "LeaderboardButton/Text"}) {
    SCOPED_TRACE(caption);
    const engine::Rect captionRect = ScreenRectOf(std::string(kMenu) + caption);
    EXPECT_GT(DifferingPixels(hindi, english, captionRect), 40);
  }
  const engine::Rect gems = ScreenRectOf(std::string(kMenu) + "Gem1ScoreText");
  EXPECT_EQ(DifferingPixels(hindi, english, gems), 0) << "a count is the same in both languages";
}

}  // namespace
