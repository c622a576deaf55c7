// A Hindi player's screens drawn by the desktop renderer, written to
// build/screenshots/hindi_*.png for a reviewer: the sign-in screen, the mode
// selection, the main menu with its language list open, the first round's
// "How to answer" tip, the game screen, the puzzle and its score screen.
// On each picture every text in the Hindi display font has glyphs drawn,
// and the language button and list name each language in its own script.

#include <cstdlib>
#include <string>
#include <vector>

#include "SdlGameFixture.h"
#include "ads/Rules.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "puzzle/CONSTANTS.h"
#include "shell/GameController.h"
#include "shell/UnicodeToKrutidev.h"

namespace {

class SdlHindiScreenshotsTest : public SdlGameTest {
 protected:
  const engine::SdlPixels& Shoot(const std::string& fileName) {
    harness.RunFrames(2);
    const engine::SdlPixels& image = harness.CaptureFrame();
    EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath(fileName)));
    return image;
  }

  // Every shown Hindi text on the screen has ink of its colour: the display
  // font drew it (an empty box or a missing font leaves none).
  // `within`: only the texts under that root canvas (empty: every canvas).
  void ExpectHindiTextsDrawn(const engine::SdlPixels& image, const std::string& shot, const std::string& within = "") {
    int hindi = 0;
    std::vector<std::string> blank;
    world().ForEachObject([&](engine::GameObject& object) {
      const engine::Text* text = object.GetComponent<engine::Text>();
      if (!text || !text->isActiveAndEnabled() || text->text().empty()) return;
      if (!GameController::IsHindiDisplayFont(text->fontName())) return;
      // The interface's texts; the map's labels lie under the screens' veil.
      const engine::GameObject* root = &object;
      while (root->parent()) root = root->parent();
      if (root->name().find("Canvas") == std::string::npos) return;
      if (!within.empty() && root->name() != within) return;
      const auto* rect = object.GetComponent<engine::RectTransform>();
      const engine::Rect r = rect ? rect->screenRect() : engine::Rect{};
      if (r.xMax() <= 0 || r.xMin() >= static_cast<float>(image.width) || r.yMax() <= 0 ||
          r.yMin() >= static_cast<float>(image.height))
        return;
      ++hindi;
      if (InkOf(*text, image) < 15) blank.push_back(object.name() + " \"" + text->text() + "\"");
    });
    EXPECT_GT(hindi, 0) << shot << " shows Hindi";
    EXPECT_TRUE(blank.empty()) << shot << ": no glyphs for " << ::testing::PrintToString(blank);
  }

  bool Shown(const std::string& path) {
    const engine::GameObject* object = world().Find(path);
    return object && object->activeInHierarchy();
  }

  void ShootScreen(const std::string& fileName, const std::string& panel) {
    ASSERT_TRUE(RunUntilResting(world().Find("Canvas/" + panel)->GetComponent<engine::RectTransform>())) << panel;
    const engine::SdlPixels& image = Shoot(fileName);
    ExpectHindiTextsDrawn(image, fileName);
  }
};

TEST_F(SdlHindiScreenshotsTest, AHindiPlayersScreensAreDrawnInTheHindiFont) {
  StartGame([] { engine::Settings::Shared().SetInt(GameController::USER_SELECTED_LANGUAGE, GameController::HINDI); });
  ShootScreen("hindi_signin.png", "SigninPanel");
  Click("SkipButton");
  ASSERT_TRUE(
      RunUntil([this] { return Controller()->currentWindow() == GameController::Windows::MODE_SELECTION_SCREEN; }));
  ShootScreen("hindi_mode_selection.png", "GameSelectionPanel");

  Click("PlayQuizButton", 10);
  ShootScreen("hindi_main_menu.png", "MainMenuUIPanel");
  auto& languages = *world().Find("Canvas/MainMenuUIPanel/LanguageDropdown")->GetComponent<engine::Dropdown>();
  languages.Show();
  Shoot("hindi_language_list.png");
  const engine::Text& caption =
      *world().Find("Canvas/MainMenuUIPanel/LanguageDropdown/Label")->GetComponent<engine::Text>();
  EXPECT_EQ(caption.text(), UnicodeToKrutidev::UnicodeToKrutiDev("हिन्दी"));
  languages.Hide();

  Click("PlayButton", 60);
  ASSERT_TRUE(world().Find("DialogCanvas/AnimatedDialogPanel")->activeInHierarchy());
  const engine::SdlPixels& tip = Shoot("hindi_first_round_tip.png");
  ExpectHindiTextsDrawn(tip, "hindi_first_round_tip.png", "DialogCanvas");  // the screens slide under its veil
  Click("DialogCanvas/AnimatedDialogPanel/Window/DialogOkButton", 60);
  ShootScreen("hindi_game.png", "GameUIPanel");

  // Back to the mode selection, then a puzzle in Hindi.
  Controller()->showChoosePlayModeMenu();
  harness.RunFrames(90);
  Click("PlayPuzzleButton", 90);
  ShootScreen("hindi_puzzle.png", "PuzzlePanel");
  engine::Settings::Shared().SetFloat(CONSTANTS::PUZZLE_TIMER_VALUE, 95);
  Controller()->showPuzzleScorePanel();
  ShootScreen("hindi_puzzle_score.png", "PuzzleScorePanel");
}

TEST_F(SdlHindiScreenshotsTest, AfterASwitchToEnglishTheListStillNamesHindiInItsOwnScript) {
  StartGame();
  Click("SkipButton");
  ASSERT_TRUE(
      RunUntil([this] { return Controller()->currentWindow() == GameController::Windows::MODE_SELECTION_SCREEN; }));
  Click("PlayQuizButton", 10);
  auto& languages = *world().Find("Canvas/MainMenuUIPanel/LanguageDropdown")->GetComponent<engine::Dropdown>();
  languages.SetValue(GameController::HINDI);
  languages.SetValue(GameController::ENGLISH);
  ASSERT_TRUE(RunUntilResting(world().Find("Canvas/MainMenuUIPanel")->GetComponent<engine::RectTransform>()));
  languages.Show();
  const engine::SdlPixels& image = Shoot("english_language_list.png");
  // The Hindi row of the open list has ink on its background: हिन्दी drawn by the display font.
  const engine::Rect row = languages.OptionRowRect(1);
  const auto background = image.AtScreenPoint(static_cast<int>(row.xMin()) + 3, static_cast<int>(row.yMin()) + 3);
  int ink = 0;
  for (int y = static_cast<int>(row.yMin()); y < static_cast<int>(row.yMax()); ++y)
    for (int x = static_cast<int>(row.xMin()); x < static_cast<int>(row.xMax()); ++x) {
      const auto p = image.AtScreenPoint(x, y);
      ink += std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 120 ? 1 : 0;
    }
  EXPECT_GT(ink, 30) << "the Hindi row shows its name";
  EXPECT_EQ(world().Find("Canvas/MainMenuUIPanel/LanguageDropdown/Label")->GetComponent<engine::Text>()->text(),
            "English");
}

TEST_F(SdlHindiScreenshotsTest, TheHouseAdsSpeakHindi) {
  StartGame([] { engine::Settings::Shared().SetInt(GameController::USER_SELECTED_LANGUAGE, GameController::HINDI); },
            [](engine::Config& config) {
              config.SetDouble("house_ads_load_delay_seconds", 0.1);
              config.SetDouble("house_ads_interstitial_seconds", 5.0);
            });
  Click("SkipButton");
  ASSERT_TRUE(
      RunUntil([this] { return Controller()->currentWindow() == GameController::Windows::MODE_SELECTION_SCREEN; }));
  ASSERT_TRUE(RunUntil([] { return Rules::IsCreated() && Rules::getInstance().IsConfigFetched(); }));
  Click("PlayPuzzleButton", 30);
  Controller()->ShowBannerAd();
  ASSERT_TRUE(RunUntil([this] { return Shown("HouseAdCanvas/HouseAdBanner"); }));
  harness.RunFrames(10);
  const engine::SdlPixels& banner = Shoot("hindi_house_ad_banner.png");
  ExpectHindiTextsDrawn(banner, "hindi_house_ad_banner.png", "HouseAdCanvas");

  // The puzzle's end as the last piece brings it: the banner goes, the score screen comes.
  Controller()->DisposeBannerAd();
  engine::Settings::Shared().SetFloat(CONSTANTS::PUZZLE_TIMER_VALUE, 95);
  Controller()->showPuzzleScorePanel();
  harness.RunFrames(30);
  Click("PuzzleScoreOkButton", 2);
  ASSERT_TRUE(RunUntil([this] { return Shown("HouseAdCanvas/HouseAdFullScreen"); }));
  harness.RunFrames(10);
  const engine::SdlPixels& interstitial = Shoot("hindi_house_ad_interstitial.png");
  ExpectHindiTextsDrawn(interstitial, "hindi_house_ad_interstitial.png", "HouseAdCanvas");
}

}  // namespace
