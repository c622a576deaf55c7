// The moments around a question's answer on the real scene: while the coin
// of a right answer flies, the question takes no second answer, no hint and
// no reveal; a finger still down when the next question appears selects
// nothing; after a game over no help is sold; a dialog open when the round
// ends is answered "no" and leaves no pause behind; and whichever ways a
// round ends at once, it shows one score screen and sends one summary.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "quiz/RewardCoinBehavior.h"
#include "quiz/hints/HelpsFixture.h"

namespace {

class RoundGuardsTest : public HelpsTest {
 protected:
  // A slow coin: its flight lasts long enough for a whole second hold.
  static constexpr float kSlowCoinSpeed = 2.0f;  // world units per second

  void SlowTheCoin() {
    RewardCoinBehavior* coin = mEngine->world().FindObjectOfType<RewardCoinBehavior>();
    ASSERT_NE(coin, nullptr);
    coin->mSpeed = kSlowCoinSpeed;
  }
  bool CoinFlying() const {
    const RewardCoinBehavior* coin = mEngine->world().FindObjectOfType<RewardCoinBehavior>();
    return coin && coin->isRightAnswerGiven;
  }
  // The round ends with the question on screen: it becomes the last one.
  void MakeCurrentQuestionTheLast() {
    std::vector<QuizData>& round = Hub().mRoundQuizDataList;
    for (size_t i = 0; i < round.size(); ++i)
      if (&round[i] == Hub().currentQuizData()) {
        round.resize(i + 1);
        return;
      }
    FAIL() << "no question on screen";
  }
  // Holds the answer until it is checked right, then lifts the finger in
  // the same frame: the coin has just started.
  void HoldRightUntilChecked() {
    ASSERT_NO_FATAL_FAILURE(LetTheScreensRest());
    engine::GameObject* answer = AnswerPlace();
    ASSERT_NE(answer, nullptr) << ShownAnswer();
    const int score = Hub().mPlayerScore;
    const engine::Vector2 at = ScreenPoint(*answer);
    mBackend.PressPointer(kFinger, at);
    const bool checked = RunFramesUntil([&] { return Hub().mPlayerScore != score; }, 2 * kFramesPerSecond);
    mBackend.ReleasePointer(kFinger, at);
    RunFrames(1);
    ASSERT_TRUE(checked) << "the hold on " << answer->name() << " was never checked";
    ASSERT_TRUE(CoinFlying());
  }
  // The map must stand still under a drag: the camera glides to its view
  // for a moment when the game screen comes.
  void LetTheCameraSettle() { RunFrames(2 * kFramesPerSecond); }
  void DropRight() {
    engine::GameObject* answer = AnswerPlace();
    ASSERT_NE(answer, nullptr) << ShownAnswer();
    Drag(*Find(DroppableObject::kObjectName), *answer);
  }
  bool RunUntilScoreScreen() {
    return RunFramesUntil([&] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 40 * kFramesPerSecond);
  }
  int AnalyticsEvents(const std::string& name) { return log.sink().CountContaining("Analytics: event " + name); }
  // From the score screen to a new round on screen.
  void PlayTheNextRound() {
    Click("ScoreUIOkButton");
    ASSERT_TRUE(RunUntil([&] {
      engine::EventSystem::Current().Click("HouseAdCloseButton");
      return Hub().currentWindow() == Windows::MODE_SELECTION_SCREEN;
    }));
    Click("PlayQuizButton", 70);
    StartRound();
  }
};

// A second hold on the answer, begun while the coin flies and held for
// longer than the submit time, changes nothing: the score, the lives, the
// coin and the right answers sent stay as the first hold left them.
TEST_F(RoundGuardsTest, ASecondHoldWhileTheCoinFliesScoresNothing) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  ASSERT_NO_FATAL_FAILURE(SlowTheCoin());
  BusRecorder<GameEvents::RightAnswerGivenByUser> rightAnswers;
  rightAnswers.Listen();
  engine::GameObject* answer = AnswerPlace();
  ASSERT_NE(answer, nullptr);

  ASSERT_NO_FATAL_FAILURE(HoldRightUntilChecked());
  const int question = Hub().mQuestionNum;
  mBackend.PressPointer(kFinger, ScreenPoint(*answer));
  RunFrames(2 * kFramesPerSecond);
  ASSERT_TRUE(CoinFlying()) << "the coin must still fly for the second hold to matter";
  EXPECT_EQ(Hub().mPlayerScore, 1);
  EXPECT_EQ(rightAnswers.seen.size(), 1u);
  EXPECT_EQ(Hub().mLives, 3);
  EXPECT_FALSE(Hub().isTouched) << "nothing is selected while the coin flies";
  EXPECT_TRUE(log.Contains("Touch ignored: the question is already answered"));
  mBackend.ReleasePointer(kFinger, ScreenPoint(*answer));
  ASSERT_TRUE(RunFramesUntil([&] { return Hub().mQuestionNum != question; }, 60 * kFramesPerSecond));
  EXPECT_EQ(Hub().mPlayerScore, 1);
}

// A perfect first round in which every coin's flight also gets a second hold
// on the answer reads 10/10, not more, and earns its gem.
TEST_F(RoundGuardsTest, APerfectRoundWithSecondHoldsReadsTenOfTenAndEarnsTheGem) {
  StartOnMainMenu();
  const int gemsBefore = ThePlayer().mGem1Count;
  StartRound();
  for (int question = 1; question <= 10; ++question) {
    SCOPED_TRACE("question " + std::to_string(question));
    engine::GameObject* answer = AnswerPlace();
    ASSERT_NE(answer, nullptr);
    const bool drag = Current().mQuestion.mType == Question::Type::DROPPABLE;
    if (drag) {
      ASSERT_NO_FATAL_FAILURE(DropRight());
      ASSERT_NO_FATAL_FAILURE(DropRight());
    } else {
      ASSERT_NO_FATAL_FAILURE(HoldRightUntilChecked());
      Hold(*answer, 1.2f);
    }
    ASSERT_TRUE(RunFramesUntil([&] { return Hub().mQuestionNum != question; }, 5 * kFramesPerSecond));
    ASSERT_LE(Hub().mPlayerScore, question);
  }
  ASSERT_TRUE(RunUntilScoreScreen());
  EXPECT_EQ(TextAt("Canvas/ScorePanel/ScoreDisplay").text(), "10/10");
  EXPECT_EQ(ThePlayer().mGem1Count, gemsBefore + 1);
  EXPECT_EQ(ThePlayer().mLevel, Player::Level::MEDIUM);
  ASSERT_EQ(mRoundEnded.seen.size(), 1u);
  EXPECT_EQ(mRoundEnded.seen.front().score, 10);
}

// A finger put down while the coin flies, on a place that is wrong for the
// next question, and still down when that question appears, selects and
// costs nothing; a touch begun on the new question answers it.
TEST_F(RoundGuardsTest, AFingerStillDownWhenTheNextQuestionAppearsSelectsNothing) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  // The next question asks for another state.
  const std::string firstAnswer = Current().mAnswer.mAnswerText;
  std::vector<QuizData>& round = Hub().mRoundQuizDataList;
  ASSERT_EQ(Hub().currentQuizData(), &round[0]);
  for (const QuizData& quiz : TheModel().mQuizDataDaoImpl->getAllQuizData())
    if (quiz.mQuestion.mLabel == Question::Label::NONE && quiz.mQuestion.mType == Question::Type::NORMAL &&
        quiz.mAnswer.mAnswerText != firstAnswer) {
      round[1] = quiz;
      break;
    }
  ASSERT_NE(round[1].mAnswer.mAnswerText, firstAnswer);
  engine::GameObject* firstPlace = AnswerPlace();
  ASSERT_NE(firstPlace, nullptr);

  ASSERT_NO_FATAL_FAILURE(HoldRightUntilChecked());
  const int question = Hub().mQuestionNum;
  const int checks = log.sink().CountContaining("checkAnswer:");
  mBackend.PressPointer(kFinger, ScreenPoint(*firstPlace));
  ASSERT_TRUE(RunFramesUntil([&] { return Hub().mQuestionNum != question; }, 10 * kFramesPerSecond));
  ASSERT_EQ(Current().mAnswer.mAnswerText, round[1].mAnswer.mAnswerText);
  RunFrames(2 * kFramesPerSecond);  // the old finger rests on a wrong state
  EXPECT_EQ(Hub().mLives, 3);
  EXPECT_FALSE(Hub().isTouched);
  EXPECT_EQ(log.sink().CountContaining("checkAnswer:"), checks) << "nothing was checked";
  mBackend.ReleasePointer(kFinger, ScreenPoint(*firstPlace));
  RunFrames(1);

  AnswerRight();
  EXPECT_EQ(Hub().mPlayerScore, 2);
  EXPECT_EQ(Hub().mLives, 3);
}

// Once the game is lost, and until the next round, the hint, the reveal and
// a late reward give nothing and take nothing.
TEST_F(RoundGuardsTest, AfterAGameOverNoHelpIsGivenOrTaken) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  SetPlayer(Player::Level::MEDIUM, 20, 0);  // no gem: no offer
  for (int wrong = 1; wrong <= 4; ++wrong) ASSERT_NO_FATAL_FAILURE(AnswerWrong());
  ASSERT_TRUE(IsActive("Canvas/GameUIPanel/GameOver"));
  EXPECT_FALSE(IsActive("Canvas/GameUIPanel/HintButton"));

  struct Help {
    const char* name;
    std::function<void()> ask;
  };
  const Help helps[] = {
      {"hint", [this] { Hub().HintButtonClicked(); }},
      {"reveal", [this] { Hub().AnswerButtonClicked(); }},
      {"reward of a reveal", [this] { Hub().HighlightCorrectAnswer(); }},
  };
  const std::string answerBox = TextAt(kAnswerBox).text();
  for (const char* moment : {"during the game-over wait", "on the score screen"}) {
    for (const Help& help : helps) {
      SCOPED_TRACE(std::string(help.name) + " " + moment);
      help.ask();
      RunFrames(1);
      EXPECT_EQ(Coins(), 20);
      EXPECT_EQ(Hub().mHintUsedCounter, 0);
      EXPECT_EQ(Hub().mAnswerUsedCounter, 0);
      EXPECT_EQ(ShownDialog(), "");
      EXPECT_EQ(Hub().mCorrectAnsGameObj, nullptr);
    }
    if (std::string(moment) == "during the game-over wait") {
      EXPECT_EQ(TextAt(kAnswerBox).text(), answerBox);
      ASSERT_TRUE(RunUntilScoreScreen());
    }
  }
  ASSERT_EQ(mRoundEnded.seen.size(), 1u);
  EXPECT_EQ(mRoundEnded.seen.front().hints, 0) << "no hint counted for the achievements";
  EXPECT_EQ(mRoundEnded.seen.front().reveals, 0);

  // The next round sells them again.
  ASSERT_NO_FATAL_FAILURE(PlayTheNextRound());
  Click("HintButton", 1);
  EXPECT_EQ(Hub().mHintUsedCounter, 1);
}

// While the coin of a right answer flies, and once the answer of a
// question has been revealed, the question sells no more help: the hint,
// the reveal and a reward arriving late give nothing and take nothing. The
// revealed question still has to be answered, and the next one sells help.
TEST_F(RoundGuardsTest, AnAnsweredOrRevealedQuestionSellsNoMoreHelp) {
  struct Help {
    const char* name;
    std::function<void()> ask;
  };
  const Help helps[] = {
      {"hint", [this] { Hub().HintButtonClicked(); }},
      {"reveal", [this] { Hub().AnswerButtonClicked(); }},
      {"reward of a reveal", [this] { Hub().HighlightCorrectAnswer(); }},
  };
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  SetPlayer(Player::Level::EXPERT, 20);
  ASSERT_NO_FATAL_FAILURE(SlowTheCoin());

  Hub().HighlightCorrectAnswer();
  ASSERT_EQ(Hub().mAnswerUsedCounter, 1);
  ASSERT_EQ(Coins(), 17);
  EXPECT_FALSE(IsActive("Canvas/GameUIPanel/HintButton")) << "the answer is shown: no clue is offered after it";
  const std::string revealed = TextAt(kAnswerBox).text();
  for (const Help& help : helps) {
    SCOPED_TRACE(std::string(help.name) + " after the reveal");
    help.ask();
    RunFrames(1);
    EXPECT_EQ(Coins(), 17);
    EXPECT_EQ(Hub().mHintUsedCounter, 0);
    EXPECT_EQ(Hub().mAnswerUsedCounter, 1);
    EXPECT_EQ(ShownDialog(), "");
    EXPECT_EQ(TextAt(kAnswerBox).text(), revealed);
  }

  ASSERT_NO_FATAL_FAILURE(HoldRightUntilChecked());
  for (const Help& help : helps) {
    SCOPED_TRACE(std::string(help.name) + " while the coin flies");
    help.ask();
    RunFrames(1);
    EXPECT_EQ(Coins(), 17);
    EXPECT_EQ(Hub().mHintUsedCounter, 0);
    EXPECT_EQ(Hub().mAnswerUsedCounter, 1);
    EXPECT_EQ(ShownDialog(), "");
    EXPECT_EQ(Hub().mCorrectAnsGameObj, nullptr);
  }
  ASSERT_TRUE(CoinFlying());

  const int question = Hub().mQuestionNum;
  ASSERT_TRUE(RunFramesUntil([&] { return Hub().mQuestionNum != question; }, 60 * kFramesPerSecond));
  Click("HintButton", 1);
  EXPECT_EQ(Hub().mHintUsedCounter, 1);
  EXPECT_EQ(Coins(), 17 + 3 - 3) << "the landed coin pays three, the hint costs three";
}

// Every way of asking for a second end while the last coin flies: the round
// ends once, with one summary, one score screen and one level change.
TEST_F(RoundGuardsTest, AGameOverWhileTheLastCoinFliesStillGivesOneScoreScreen) {
  struct Case {
    const char* name;
    bool wrongHold;  // a wrong place held (true), or the game over raised by the controller
  };
  for (const Case c : {Case{"a wrong hold", true}, Case{"a game over under way", false}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
    SetPlayer(Player::Level::BEGINNER, 0, 0);
    mRoundEnded.seen.clear();
    for (int wrong = 1; wrong <= 3; ++wrong) ASSERT_NO_FATAL_FAILURE(AnswerWrong());
    ASSERT_EQ(Hub().mLives, 0);
    ASSERT_NO_FATAL_FAILURE(MakeCurrentQuestionTheLast());
    ASSERT_NO_FATAL_FAILURE(SlowTheCoin());
    engine::GameObject* wrong = WrongPlace();
    ASSERT_NE(wrong, nullptr);
    ASSERT_NO_FATAL_FAILURE(HoldRightUntilChecked());

    if (c.wrongHold)
      Hold(*wrong, 1.2f);
    else
      Hub().GameOver();
    ASSERT_TRUE(CoinFlying());
    if (c.wrongHold) {
      EXPECT_FALSE(IsActive("Canvas/GameUIPanel/GameOver")) << "the answered question took the wrong hold";
      EXPECT_FALSE(Hub().mPauseRound);
    }
    ASSERT_TRUE(RunUntilScoreScreen());
    RunFrames(6 * kFramesPerSecond);  // past the game over's 3.5 seconds
    EXPECT_EQ(Hub().currentWindow(), Windows::GAME_SCORE_SCREEN);
    EXPECT_EQ(CountOf(WindowChanges(), Windows::GAME_SCORE_SCREEN), 1);
    EXPECT_EQ(mRoundEnded.seen.size(), 1u);
    EXPECT_EQ(TextAt("Canvas/ScorePanel/ScoreDisplay").text(), "1/1");
    EXPECT_FALSE(Hub().mPauseRound);
  }
}

// A dialog the round opened and the player never answered, still open when
// the round ends: the end answers it "no" (its cancel path runs), and the
// next round's clock runs and its map takes answers.
TEST_F(RoundGuardsTest, ADialogOpenWhenTheRoundEndsIsAnsweredNoAndTheNextRoundRuns) {
  struct Case {
    const char* name;
    std::function<void(GameController&)> open;
    const char* dialog;
    const char* cancelEvent;  // the analytics event of the cancel path
  };
  const Case cases[] = {
      {"the reveal's confirmation", [](GameController& c) { c.AnswerButtonClicked(); }, "DialogCanvas/DialogPanel",
       "Not_Ok_To_Watch_RewardedAd"},
      {"the offer of lives", [](GameController& c) { c.BuyLives(); }, kAnimatedDialog, "UserRefusedLives"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last question is a drag question: its character can still be
    // dropped on the answer behind the dialog.
    ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NATIONAL_PARKS, Question::Type::DROPPABLE));
    ASSERT_NO_FATAL_FAILURE(MakeCurrentQuestionTheLast());
    LetTheCameraSettle();
    c.open(Hub());
    RunFrames(1);
    ASSERT_TRUE(IsActive(c.dialog));
    ASSERT_TRUE(Hub().mPauseRound);
    // A finger on the dialog never reaches the character behind it: the
    // character lands on the answer as a drop begun before the dialog would.
    GameEvents::Raise(GameEvents::DroppableDroppedAtCorrectAnswer{Current().mAnswer.mAnswerText});
    ASSERT_TRUE(RunFramesUntil([&] { return !Hub().isRoundActive; }, 10 * kFramesPerSecond));

    EXPECT_FALSE(IsActive(c.dialog));
    EXPECT_FALSE(Hub().mPauseRound);
    EXPECT_EQ(AnalyticsEvents(c.cancelEvent), 1);
    ASSERT_TRUE(RunUntilScoreScreen());
    ASSERT_NO_FATAL_FAILURE(PlayTheNextRound());
    const float clock = Hub().mTimeRemaining;
    RunFrames(kFramesPerSecond);
    EXPECT_LT(Hub().mTimeRemaining, clock) << "the next round's clock stands still";
    if (Current().mQuestion.mType != Question::Type::DROPPABLE) {
      AnswerRight();
      EXPECT_EQ(Hub().mPlayerScore, 1);
    }
  }
}

// A round started on a game whose pause an earlier screen left set (a
// dialog of the previous round never answered) starts running.
TEST_F(RoundGuardsTest, ARoundStartsWithNoPauseLeftBehind) {
  StartOnMainMenu();
  Hub().mPauseRound = true;
  StartRound();
  EXPECT_FALSE(Hub().mPauseRound);
  const float clock = Hub().mTimeRemaining;
  RunFrames(kFramesPerSecond);
  EXPECT_LT(Hub().mTimeRemaining, clock);
}

}  // namespace
