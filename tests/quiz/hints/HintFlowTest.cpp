// The hint on the real scene: its price by level (never refused, never below
// zero coins), the first clue in the answer box, one hint per question, the
// puff and the answer box's three seconds of flashing.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "quiz/hints/HelpsFixture.h"
#include "shell/UnicodeToKrutidev.h"

namespace {

struct HintPriceCase {
  Player::Level level;
  int coinsBefore;
  int coinsAfter;
};

}  // namespace

TEST_F(HelpsTest, HintCostsTheLevelValuePlusOneAndShowsTheFirstClue) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  BusRecorder<GameEvents::HintRequested> hintRequests;
  hintRequests.Listen();

  const HintPriceCase cases[] = {
      {Player::Level::BEGINNER, 5, 4}, {Player::Level::MEDIUM, 5, 3},   {Player::Level::EXPERT, 5, 2},
      {Player::Level::EXPERT, 2, 0},   {Player::Level::BEGINNER, 0, 0},
  };
  int hints = 0;
  for (const HintPriceCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(static_cast<int>(c.level)) + ", coins " + std::to_string(c.coinsBefore));
    SetPlayer(c.level, c.coinsBefore);
    TextAt(kAnswerBox).SetText("");
    Hub().mHintButton->SetActive(true);  // as the next question shows it again
    Click("HintButton", 1);
    ++hints;

    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Hub().mTotalGoldCoinCount->text(), std::to_string(c.coinsAfter));
    EXPECT_EQ(Hub().mHintUsedCounter, hints);
    EXPECT_EQ(static_cast<int>(hintRequests.seen.size()), hints);
    EXPECT_EQ(TextAt(kAnswerBox).text(), Current().mQuestion.mFirstClue);
    EXPECT_EQ(TextAt(kAnswerTitle).text(), Translation("hint"));
    EXPECT_FALSE(IsActive("Canvas/GameUIPanel/HintButton")) << "one hint per question";
  }
  EXPECT_TRUE(Sounds().isPlaying("Poof"));
  EXPECT_EQ(Hub().mAnswerUsedCounter, 0);
}

TEST_F(HelpsTest, AHintFlashesTheAnswerBoxForThreeSeconds) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  // Past the round's own first three seconds of flashing.
  RunFrames(4 * kFramesPerSecond);
  ASSERT_EQ(Hub().mTopAnswerParchment->color(), engine::Color::White());

  Click("HintButton", 1);
  EXPECT_NEAR(Hub().mHighlightTimer, GameController::kHelpFlashSeconds, 2 * kFrameSeconds);
  EXPECT_NE(Hub().mTopAnswerParchment->color(), engine::Color::White());
  RunFrames(3 * kFramesPerSecond + 2);
  EXPECT_LE(Hub().mHighlightTimer, 0);
  EXPECT_EQ(Hub().mTopAnswerParchment->color(), engine::Color::White());
}

TEST_F(HelpsTest, AHintInHindiShowsTheClueInTheDisplayFontCodes) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE, Question::Type::NORMAL, GameController::HINDI));
  ASSERT_TRUE(IsHindi());
  Click("HintButton", 1);
  const std::string& clue = Current().mQuestion.mFirstClue;
  EXPECT_EQ(TextAt(kAnswerBox).text(), UnicodeToKrutidev::UnicodeToKrutiDev(clue));
  EXPECT_EQ(TextAt(kAnswerBox).fontName(), GameController::kHindiDisplayFontBold);
}
