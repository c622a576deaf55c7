// Lives on the real scene: three hearts, one lost per wrong answer ("Life3"
// first, with its "pop" a second later), the offer to buy them back with a
// gem of the player's level, and the game over of a wrong answer with no life
// left: the round stops, the picture grows and the score screen follows
// 3.5 seconds later.

#include <gtest/gtest.h>

#include <string>

#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "quiz/hints/HelpsFixture.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"

namespace {

constexpr const char* kHearts[] = {"Canvas/GameUIPanel/Life1", "Canvas/GameUIPanel/Life2", "Canvas/GameUIPanel/Life3"};

}  // namespace

class LivesTest : public HelpsTest {
 protected:
  float HeartScale(int number) const { return Find(kHearts[number - 1])->transform().localScale().x; }
  // Hearts still shown at full size, after their tweens have run.
  int HeartsLeft() const {
    int left = 0;
    for (int number = 1; number <= 3; ++number) left += HeartScale(number) > 0.5f ? 1 : 0;
    return left;
  }
  // Holds a wrong place until the answer is checked, then lifts the finger
  // in the same frame, so that what follows is timed from the check.
  void HoldWrongUntilChecked() {
    ASSERT_NO_FATAL_FAILURE(LetTheScreensRest());
    engine::GameObject* wrong = WrongPlace();
    ASSERT_NE(wrong, nullptr);
    const int lives = Hub().mLives;
    const engine::Vector2 at = ScreenPoint(*wrong);
    mBackend.PressPointer(kFinger, at);
    const bool checked =
        RunFramesUntil([&] { return Hub().mLives != lives || Hub().mPauseRound; }, 2 * kFramesPerSecond);
    mBackend.ReleasePointer(kFinger, at);
    ASSERT_TRUE(checked) << "the hold on " << wrong->name() << " was never checked";
  }
  bool OfferShown() const { return IsActive(kAnimatedDialog); }
  std::string AnswerBox() const { return TextAt("Canvas/GameUIPanel/TopAnswerParchment/TopAnswerText").text(); }
  void ExpectGameOver() {
    EXPECT_TRUE(Hub().mPauseRound);
    EXPECT_TRUE(IsActive("Canvas/GameUIPanel/GameOver"));
    EXPECT_TRUE(Sounds().isPlaying("NegativeFunny"));
  }
};

TEST_F(LivesTest, ThreeWrongAnswersCostTheHeartsAndTheFourthEndsTheRoundAfterThreeAndAHalfSeconds) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  SetPlayer(Player::Level::BEGINNER, 0, 0);  // no gem: no offer
  ASSERT_EQ(Hub().mLives, 3);
  const int question = Hub().mQuestionNum;
  for (int wrong = 1; wrong <= 3; ++wrong) {
    SCOPED_TRACE("wrong answer " + std::to_string(wrong));
    const int heart = 4 - wrong;  // "Life3" goes first
    ASSERT_NO_FATAL_FAILURE(HoldWrongUntilChecked());
    EXPECT_EQ(Hub().mLives, 3 - wrong);
    EXPECT_EQ(AnswerBox(), Hub().getLocaleSpecificTranslation("wrong"));
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(Hub().mPauseRound);
    // The heart grows for a second, then vanishes; the pop comes a second after the loss.
    RunFrames(kFramesPerSecond / 2);
    EXPECT_GT(HeartScale(heart), 1.0f);
    RunFrames(kFramesPerSecond / 2 - 3);
    EXPECT_FALSE(Sounds().isPlaying("pop"));
    RunFrames(4);
    EXPECT_TRUE(Sounds().isPlaying("pop"));
    RunFrames(kFramesPerSecond / 4);
    EXPECT_EQ(HeartScale(heart), 0.0f);
    EXPECT_EQ(HeartsLeft(), 3 - wrong);
  }
  EXPECT_EQ(Hub().mQuestionNum, question) << "a wrong answer keeps the question";

  ASSERT_NO_FATAL_FAILURE(HoldWrongUntilChecked());
  ExpectGameOver();
  // No "try again" when there is no try left.
  EXPECT_EQ(AnswerBox(), Hub().getLocaleSpecificTranslation("game_over"));
  const float clock = Hub().mTimeRemaining;
  RunFrames(2 * kFramesPerSecond);
  EXPECT_EQ(Hub().mTimeRemaining, clock) << "the round stands still";
  EXPECT_GT(Hub().mGameOver->transform().localScale().x, 10.0f);
  // Just before the 3.5 s: still the game screen, no round end.
  RunFrames(kFramesPerSecond + kFramesPerSecond / 2 - 3);
  EXPECT_EQ(Hub().currentWindow(), Windows::GAME_SCREEN);
  EXPECT_TRUE(mRoundEnded.seen.empty());
  RunFrames(6);
  EXPECT_EQ(Hub().currentWindow(), Windows::GAME_SCORE_SCREEN);
  ASSERT_EQ(mRoundEnded.seen.size(), 1u);
  EXPECT_EQ(mRoundEnded.seen[0].lives, 0) << "lives left";
  EXPECT_FALSE(Hub().mPauseRound);
  EXPECT_FALSE(Hub().mGameOver->activeSelf());
}

TEST_F(LivesTest, TwoWrongAnswersThenAHintLeaveOneHeartAndOneHint) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  ASSERT_NO_FATAL_FAILURE(AnswerWrong());
  ASSERT_NO_FATAL_FAILURE(AnswerWrong());
  Click("HintButton", 2 * kFramesPerSecond);
  EXPECT_EQ(Hub().mLives, 1);
  EXPECT_EQ(Hub().mHintUsedCounter, 1);
  EXPECT_EQ(HeartsLeft(), 1);
  EXPECT_EQ(HeartScale(1), 1.0f);
}

// The third wrong answer takes the last life. A player with a gem of the
// level is offered lives for it; yes and no are the two rows.
TEST_F(LivesTest, TheLastLifeLostWithAGemOpensTheOffer) {
  struct Case {
    const char* name;
    Player::Level level;
    const char* gemAnimation;
    bool buy;
  };
  const Case cases[] = {
      {"beginner buys", Player::Level::BEGINNER, "InfoDlgLvl1GemAnimation", true},
      {"medium refuses", Player::Level::MEDIUM, "InfoDlgLvl2GemAnimation", false},
      {"expert buys", Player::Level::EXPERT, "InfoDlgLvl3GemAnimation", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
    SetPlayer(c.level, 0, 2);
    mRoundEnded.seen.clear();
    for (int wrong = 1; wrong <= 2; ++wrong) {
      ASSERT_NO_FATAL_FAILURE(AnswerWrong());
      ASSERT_FALSE(OfferShown());
    }
    ASSERT_NO_FATAL_FAILURE(AnswerWrong());
    ASSERT_TRUE(OfferShown());
    EXPECT_TRUE(Hub().mPauseRound);
    EXPECT_EQ(TextAt(std::string(kAnimatedDialog) + "/Window/DialogTitleText").text(), Translation("buy_lives_title"));
    EXPECT_EQ(TextAt(std::string(kAnimatedDialog) + "/Window/DialogMsgText").text(), Translation("buy_lives_prompt"));
    EXPECT_TRUE(IsActive(std::string(kAnimatedDialog) + "/Window/" + c.gemAnimation));
    const float clock = Hub().mTimeRemaining;
    RunFrames(30);
    EXPECT_EQ(Hub().mTimeRemaining, clock) << "the clock stops while the player decides";

    Click(std::string(kAnimatedDialog) + (c.buy ? "/Window/DialogOkButton" : "/Window/DialogCancelButton"),
          kFramesPerSecond);
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(Hub().mPauseRound);
    const int gems = TheModel().GetGemstoneCountOfPlayer(GameController::ANONYMOUS, c.level);
    if (c.buy) {
      EXPECT_EQ(Hub().mLives, 3);
      EXPECT_EQ(HeartsLeft(), 3);
      EXPECT_EQ(gems, 1);
      EXPECT_EQ(TextAt("Canvas/GameUIPanel/GemStonePanel/GemCount").text(), "1");
      // The next wrong answer costs a life again.
      ASSERT_NO_FATAL_FAILURE(AnswerWrong());
      EXPECT_EQ(Hub().mLives, 2);
      EXPECT_FALSE(Hub().mPauseRound);
    } else {
      EXPECT_EQ(Hub().mLives, 0);
      EXPECT_EQ(gems, 2);
      // The round goes on with no life: the next wrong answer ends it.
      ASSERT_NO_FATAL_FAILURE(AnswerWrong());
      ExpectGameOver();
      RunFrames(4 * kFramesPerSecond);
      EXPECT_EQ(Hub().currentWindow(), Windows::GAME_SCORE_SCREEN);
      EXPECT_EQ(mRoundEnded.seen.size(), 1u);
    }
  }
}

TEST_F(LivesTest, TheLastLifeLostWithoutAGemOfTheLevelOpensNoOffer) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  SetPlayer(Player::Level::MEDIUM, 0, 0);
  // Gems of another level do not count.
  TheModel().SetGemStoneCountOfPlayer(GameController::ANONYMOUS, 3, Player::Level::BEGINNER);
  for (int wrong = 1; wrong <= 3; ++wrong) ASSERT_NO_FATAL_FAILURE(AnswerWrong());
  EXPECT_EQ(Hub().mLives, 0);
  EXPECT_FALSE(OfferShown());
  EXPECT_FALSE(Hub().mPauseRound);
}
