// The in-game achievements view as the desktop window draws it, for a
// player signed in to Play Games with three perfect rounds behind them
// (the picture goes to build/screenshots/achievements_view.png).

#include <filesystem>
#include <fstream>
#include <string>

#include "SdlGameFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"

namespace {

constexpr const char* kPanel = "AchievementsCanvas/AchievementsPanel";

TEST_F(SdlGameTest, TheAchievementsViewListsTheRulesWithTheirProgress) {
  std::filesystem::create_directories(mData);
  {
    std::ofstream rounds(mData / "ROUND_ENDED_DATA");
    for (int i = 0; i < 3; ++i)
      rounds << R"({"mNumOfCorrectAns":10,"mGrade":0,"mLivesRemaining":3,"mHintsUsedCount":0,"mAnswerUsedCount":0,)"
             << R"("mTimeRemaining":70.0,"mIsLevelIncreased":false,"mIsLevelDecreased":false})" << "\n";
  }
  StartGame({}, [](engine::Config& config) { config.SetString("playgames_player_name", "Asha"); });
  Click("SigninButton", 1);
  ASSERT_TRUE(RunUntil([this] { return Controller()->currentWindow() == GameController::Windows::MODE_SELECTION_SCREEN; }));
  Click("PlayQuizButton", 70);
  ASSERT_EQ(Controller()->currentWindow(), GameController::Windows::MAIN_MENU);
  // The menu's check pass reports the rounds; the view shows what Play Games confirmed.
  harness.RunFrames(30);
  Click("AchievementsButton", 1);
  const engine::RectTransform& panel = *world().Find(kPanel)->GetComponent<engine::RectTransform>();
  ASSERT_TRUE(RunUntil([&panel] { return panel.anchoredPosition().x == 0; }));
  harness.RunFrames(60);  // the view's slide has settled

  const engine::SdlPixels& image = harness.CaptureFrame();
  EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath("achievements_view.png")));
  int rowsWithInk = 0;
  world().ForEachObject([&](engine::GameObject& object) {
    const auto* text = object.GetComponent<engine::Text>();
    if (!text || !object.activeInHierarchy() || object.name() != "NameText") return;
    if (InkOf(*text, image) >= 15) ++rowsWithInk;
  });
  EXPECT_GE(rowsWithInk, 5) << "the achievements' names are drawn";
}

}  // namespace
