// A Hindi player's whole game on the real scene: the sign-in screen with its
// tip, the mode selection, a puzzle with its tip, banner and score screen, the
// interstitial after it, the quiz's main menu and its achievements dialog, a
// first round with its "How to answer" tip, the score screen, the leaderboard
// and a rewarded ad. At every stop each text a player can see is drawn in the
// Hindi display font, holds no Devanagari that font cannot draw, or is one of
// the few texts that stay Latin on purpose: names, numbers and times, the
// English name of English on the language button, the close mark.

#include <algorithm>
#include <string>
#include <vector>

#include "ads/flow/HouseAdFlowFixture.h"
#include "engine/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/CONSTANTS.h"

namespace {

using engine::Localization;

// Objects whose text is a name the player or another player chose, or the
// developer's own test button.
const std::vector<std::string> kNamesThatStayLatin = {"PlayerNameText", "NameText"};

bool HoldsDevanagari(const std::string& text) {
  for (const char32_t c : engine::Utf8Decode(text))
    if (c >= 0x0900 && c <= 0x097F) return true;
  return false;
}

// Digits, times ("0m:7s", "01:15", "--:--"), scores ("7/10") and signs.
bool IsNumberOrTime(const std::string& text) {
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (std::string_view(" :/-.,+%hms").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return digit || text.find_first_not_of(" :-") == std::string::npos;
}

class HindiEveryScreenFlowTest : public HouseAdFlowTest {
 protected:
  // Every shown, non-empty text that lies on the screen and is not drawn
  // the way a Hindi reader can read it: "where: object \"text\" (font)".
  std::vector<std::string> UnreadableTexts() const {
    std::vector<std::string> found;
    const engine::Rect screen{0, 0, 1080, 1920};
    mEngine->world().ForEachObject([&](engine::GameObject& object) {
      const engine::Text* text = object.GetComponent<engine::Text>();
      if (!text || !text->isActiveAndEnabled() || text->text().empty()) return;
      const auto* rect = object.GetComponent<engine::RectTransform>();
      if (!rect) return;
      const engine::Rect r = rect->screenRect();
      if (r.xMax() <= screen.xMin() || r.xMin() >= screen.xMax() || r.yMax() <= screen.yMin() ||
          r.yMin() >= screen.yMax())
        return;
      const std::string owner = object.parent() ? object.parent()->name() + "/" + object.name() : object.name();
      if (GameController::IsHindiDisplayFont(text->fontName())) {
        if (HoldsDevanagari(text->text())) found.push_back(owner + " \"" + text->text() + "\" (unconverted)");
        return;
      }
      if (IsNumberOrTime(text->text())) return;
      if (std::find(kNamesThatStayLatin.begin(), kNamesThatStayLatin.end(), object.name()) != kNamesThatStayLatin.end())
        return;
      if (owner == "LanguageDropdown/Label" && text->text() == "English") return;
      if (object.name() == "CloseMark" || owner == "TestButton/Text") return;
      found.push_back(owner + " \"" + text->text() + "\" (" + text->fontName() + ")");
    });
    return found;
  }

  void ExpectAllReadable(const std::string& stop) {
    const std::vector<std::string> unreadable = UnreadableTexts();
    EXPECT_TRUE(unreadable.empty()) << stop << ": " << ::testing::PrintToString(unreadable);
  }

  void CloseFullScreenAd() {
    ASSERT_TRUE(RunUntil([this] { return Panel().closable; }));
    ASSERT_NO_FATAL_FAILURE(DeliverAdEvents());
    ASSERT_TRUE(engine::EventSystem::Current().Click(houseadflow::kCloseButton));
    ASSERT_NO_FATAL_FAILURE(DeliverAdEvents(10));
  }
};

TEST_F(HindiEveryScreenFlowTest, EveryScreenAHindiPlayerMeetsIsInTheHindiFont) {
  StoreSetting(GameController::USER_SELECTED_LANGUAGE, GameController::HINDI);
  StartGame(houseadflow::kQuickHouseAds);
  ASSERT_EQ(Localization::Shared().Language(), Localization::kHindi);
  RunFrames(60);  // the sign-in tip slides in
  ExpectAllReadable("sign-in screen and its tip");

  Click("SkipButton");
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  ASSERT_NO_FATAL_FAILURE(WaitForAdRules());
  RunFrames(60);
  ExpectAllReadable("mode selection");

  // The puzzle: its tip, then its banner six seconds in.
  Click("PlayPuzzleButton", 60);
  ASSERT_EQ(Hub().currentWindow(), Windows::PUZZLE_SCREEN);
  ExpectAllReadable("puzzle screen and its tip");
  RunFrames(7 * houseadflow::kFramesPerSecond);
  ASSERT_NO_FATAL_FAILURE(DeliverAdEvents());
  // The banner's picture loads on the ads' worker, which a busy machine may
  // not have reached yet.
  ASSERT_TRUE(RunUntil([this] { return IsActive(houseadflow::kBanner); })) << "the banner six seconds in";
  ExpectAllReadable("puzzle screen with the banner");
  engine::Settings::Shared().SetFloat(CONSTANTS::PUZZLE_TIMER_VALUE, 95);
  Hub().showPuzzleScorePanel();
  RunFrames(60);
  ExpectAllReadable("puzzle score screen");
  Click("PuzzleScoreOkButton", 2);
  ASSERT_NO_FATAL_FAILURE(DeliverAdEvents());
  ASSERT_TRUE(IsActive(houseadflow::kFullScreen)) << "the interstitial after the puzzle";
  ExpectAllReadable("interstitial counting down");
  ASSERT_NO_FATAL_FAILURE(CloseFullScreenAd());
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));

  // The quiz's main menu, its language list and its achievements dialog.
  Click("PlayQuizButton", 70);
  ASSERT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
  ExpectAllReadable("main menu");
  Click("AchievementsButton", 30);
  ASSERT_FALSE(ShownDialog().empty());
  ExpectAllReadable("achievements sign-in dialog");
  Click("DialogCanvas/DialogPanel/Window/DialogCancelButton", 30);

  // The first round opens with the "How to answer" tip.
  Click("PlayButton", 60);
  ASSERT_EQ(Hub().currentWindow(), Windows::GAME_SCREEN);
  ASSERT_TRUE(IsActive("DialogCanvas/AnimatedDialogPanel"));
  ExpectAllReadable("first round's tip");
  Click("DialogCanvas/AnimatedDialogPanel/Window/DialogOkButton", 60);
  ExpectAllReadable("game screen");

  // The answer reveal: its consent dialog, then the rewarded ad.
  ASSERT_TRUE(RunUntil([] { return Adapter().IsRewardedAdLoaded(); }));
  Click("AnswerAdButton", 1);
  ASSERT_FALSE(ShownDialog().empty());
  ExpectAllReadable("answer reveal's consent dialog");
  Click(houseadflow::kConsentOk, 1);
  ASSERT_TRUE(IsActive(houseadflow::kFullScreen));
  ASSERT_NO_FATAL_FAILURE(DeliverAdEvents());
  ExpectAllReadable("rewarded ad counting down");
  ASSERT_TRUE(RunUntil([this] { return Panel().closable; }));
  ASSERT_NO_FATAL_FAILURE(DeliverAdEvents());
  ExpectAllReadable("rewarded ad earned");
  ASSERT_NO_FATAL_FAILURE(CloseFullScreenAd());

  // The round's end, its score screen and the leaderboard with its places.
  Hub().EndRound();
  Hub().ShowScoreScreen(Hub().CreateScoreScreen());  // what the end animation leads to
  RunFrames(60);
  ASSERT_EQ(Hub().currentWindow(), Windows::GAME_SCORE_SCREEN);
  ExpectAllReadable("score screen");
  Hub().showLeaderBoard();
  ASSERT_TRUE(
      RunUntil([this] { return Find("Canvas/LeaderBoardPanel") && !Hub().mHighscoreEntryTransformList.empty(); }));
  RunFrames(60);
  ExpectAllReadable("leaderboard");
}

}  // namespace
