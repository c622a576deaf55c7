// The tip panel on the real game: the sign-in tip at the first sign-in
// screen and the puzzle tip at the first puzzle, each once in the life of
// the installation, and the touch that sends the panel away once it has
// arrived.

#include "PuzzleFlowFixture.h"
#include "puzzle/HelpfulHintsPanelScript.h"

namespace {

class HelpfulHintsTest : public PuzzleFlowTest {
 protected:
  std::string Message() const { return TextAt("Canvas/HelpfulHintsPanel/MessageText").text(); }
  static constexpr engine::Vector2 kShown{-40, 0};
  static constexpr engine::Vector2 kHidden{1638, 0};
};

TEST_F(HelpfulHintsTest, TheSigninTipSlidesInOnTheFirstSigninScreenOnly) {
  StartGame();
  RunFrames(70);
  EXPECT_EQ(TipPosition(), kShown);
  EXPECT_EQ(Message(), "Signin for a better game play experience.");
  EXPECT_EQ(engine::Settings::Shared().GetInt(HelpfulHintsPanelScript::SIGNIN_TIP_SHOWN, 0), 1);
  TouchAnywhere();
  RunFrames(70);
  EXPECT_EQ(TipPosition(), kHidden);
  // The next start on the same device shows the sign-in screen without it.
  StartGame();
  RunFrames(70);
  EXPECT_EQ(Hub().currentWindow(), Windows::SIGNIN_SCREEN);
  EXPECT_EQ(TipPosition(), kHidden);
}

TEST_F(HelpfulHintsTest, TheSigninTipLeavesWithTheSigninScreen) {
  StartGame();
  RunFrames(70);
  ASSERT_EQ(TipPosition(), kShown);
  Click("SkipButton");
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  RunFrames(70);
  EXPECT_EQ(TipPosition(), kHidden);
}

TEST_F(HelpfulHintsTest, TheFirstPuzzleShowsItsTipAndATouchDuringTheSlideDoesNotDismissIt) {
  StartOnModeSelection({{HelpfulHintsPanelScript::SIGNIN_TIP_SHOWN, 1}});
  ASSERT_EQ(TipPosition(), kHidden);
  Click("PlayPuzzleButton", 30);
  EXPECT_NE(TipPosition(), kHidden);
  EXPECT_EQ(Message(), Hub().getLocaleSpecificTranslation("puzzle_helpful_prompt"));
  EXPECT_EQ(engine::Settings::Shared().GetInt(HelpfulHintsPanelScript::FIRST_PUZZLE_ROUND, 0), 1);
  TouchAnywhere();  // half way in
  RunFrames(40);
  EXPECT_EQ(TipPosition(), kShown);
  TouchAnywhere();
  RunFrames(70);
  EXPECT_EQ(TipPosition(), kHidden);
  // Later puzzles start without it.
  Click("EndGameButton", 2);
  ASSERT_TRUE(RunUntil([&] {
    engine::EventSystem::Current().Click("HouseAdCloseButton");
    return Hub().currentWindow() == Windows::MODE_SELECTION_SCREEN;
  }));
  RunFrames(70);
  Click("PlayPuzzleButton", 70);
  EXPECT_EQ(TipPosition(), kHidden);
}

}  // namespace
