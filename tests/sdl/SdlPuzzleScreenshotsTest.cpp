// The puzzle as the desktop window draws it: the darkened map with the
// piece offered and the stopwatch running, then the score screen with the
// time. The pictures go to build/screenshots/ ("puzzle_playing.png",
// "puzzle_score.png").

#include <cmath>
#include <string>

#include "SdlGameFixture.h"
#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/HelpfulHintsPanelScript.h"
#include "shell/GameController.h"

namespace {

constexpr int kMinGlyphPixels = 15;

class SdlPuzzleScreenshotsTest : public SdlGameTest {
 protected:
  void Capture(const std::string& fileName, const std::string& textPath) {
    const engine::SdlPixels& image = harness.CaptureFrame();
    EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath(fileName)));
    const engine::Text& text = *world().Find(textPath)->GetComponent<engine::Text>();
    EXPECT_FALSE(text.text().empty()) << textPath;
    EXPECT_GE(InkOf(text, image), kMinGlyphPixels) << "no glyphs for \"" << text.text() << "\"";
  }
};

TEST_F(SdlPuzzleScreenshotsTest, ThePuzzleAndItsScoreScreenShowTheirTimes) {
  // A player who has had the puzzle's tip: nothing over the pictures.
  StartGame([] { engine::Settings::Shared().SetInt(HelpfulHintsPanelScript::FIRST_PUZZLE_ROUND, 1); });
  Click("SkipButton");
  ASSERT_TRUE(RunUntil([this] { return Controller()->currentWindow() == GameController::Windows::MODE_SELECTION_SCREEN; }));
  Click("PlayPuzzleButton", 2);
  ASSERT_EQ(Controller()->currentWindow(), GameController::Windows::PUZZLE_SCREEN);
  ASSERT_TRUE(RunUntilResting(Controller()->mPuzzlePanel));
  harness.RunFrames(2 * 60);  // the stopwatch has counted, the circle has popped
  Capture("puzzle_playing.png", "Canvas/PuzzlePanel/TimerPill/TimerText");

  // Every piece placed (how a drop lands is the puzzle tests' business).
  for (int piece = 0; piece < 30 && Controller()->currentWindow() == GameController::Windows::PUZZLE_SCREEN; ++piece)
    Controller()->OnPuzzlePieceDroppedAtCorrAns(nullptr);
  harness.RunFrames(2);
  ASSERT_EQ(Controller()->currentWindow(), GameController::Windows::PUZZLE_SCORE_SCREEN);
  ASSERT_TRUE(RunUntilResting(Controller()->mPuzzleScorePanel));
  ASSERT_TRUE(RunUntil([this] {
    return Controller()->mPuzzlePanel->anchoredPosition().x <= GameController::kPanelOffScreenX + 1e-3f;
  }));
  Capture("puzzle_score.png", "Canvas/PuzzleScorePanel/PuzzleScoreTime");
}

}  // namespace
