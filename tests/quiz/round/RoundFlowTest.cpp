// Whole quiz rounds on the real scene, headless, played with simulated
// touches: the first round's fixed questions and the next round's selection,
// a round answered right, a round lost by time, the clock's display and
// warning, and a bank that cannot supply a round.

#include <fstream>
#include <nlohmann/json.hpp>

#include "QuizRoundFixture.h"
#include "content/QuizDataDAOImpl.h"
#include "engine/ui/Image.h"

namespace {

const std::vector<int> kFirstRoundIds = {466, 501, 574, 763, 776, 708, 797, 996, 812, 464};

// The fixed ids in the order the packaged English bank holds them.
std::vector<int> FixedIdsInBankOrder() {
  std::ifstream file(std::string(TRIVORA_ASSET_DIR) + "/Resources/quizData.json");
  const nlohmann::json bank = nlohmann::json::parse(file);
  std::vector<int> ids;
  for (const auto& entry : bank) {
    const int id = entry.at("mId").get<int>();
    if (std::find(kFirstRoundIds.begin(), kFirstRoundIds.end(), id) != kFirstRoundIds.end()) ids.push_back(id);
  }
  return ids;
}

std::vector<int> IdsOf(const std::vector<QuizData>& round) {
  std::vector<int> ids;
  for (const QuizData& quiz : round) ids.push_back(quiz.mId);
  return ids;
}

// The clock runs out at once (the next frame ends the round by time).
void RunOutOfTime(GameController& hub) { hub.mTimeRemaining = 0.001f; }

TEST_F(QuizRoundTest, TheFirstRoundAsksTheFixedQuestionsAndTheNextOneIsChosenByTheFilters) {
  StartOnMainMenu();
  EXPECT_TRUE(Hub().isFirstRound());
  StartRound();
  EXPECT_EQ(IdsOf(Hub().mRoundQuizDataList), FixedIdsInBankOrder());
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::FIRST_ROUND, 0), 1);
  EXPECT_EQ(mRoundStarted.seen.size(), 1u);
  EXPECT_EQ(Hub().mQuestionNum, 1);
  EXPECT_EQ(TextAt("Canvas/GameUIPanel/QuestionPanel/QuestionText").text(), Current().mQuestion.mQuestionText);
  EXPECT_TRUE(log.HasLine("Question:" + Current().mQuestion.mQuestionText));

  RunOutOfTime(Hub());
  ASSERT_TRUE(RunFramesUntil([&] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 5 * 60));
  Click("ScoreUIOkButton");
  // A loaded interstitial house ad plays before the mode selection: close it
  // as soon as its countdown lets the player.
  ASSERT_TRUE(RunUntil([&] {
    engine::EventSystem::Current().Click("HouseAdCloseButton");
    return Hub().currentWindow() == Windows::MODE_SELECTION_SCREEN;
  }));
  Click("PlayQuizButton", 70);
  StartRound();
  const std::vector<QuizData>& second = Hub().mRoundQuizDataList;
  EXPECT_EQ(second.size(), 10u);
  EXPECT_NE(IdsOf(second), FixedIdsInBankOrder());
  EXPECT_TRUE(std::any_of(second.begin(), second.end(),
                          [](const QuizData& q) { return q.mQuestion.mType == Question::Type::DROPPABLE; }));
  for (const QuizData& quiz : second) EXPECT_EQ(quiz.mQuestion.mGrade, Question::grade::LEVEL_1) << quiz.mId;
}

TEST_F(QuizRoundTest, TheTouchAndHoldTipIsShownOnTheFirstQuizStartOnly) {
  StartOnMainMenu(GameController::ENGLISH, true);
  StartRound();
  EXPECT_TRUE(IsActive("DialogCanvas/AnimatedDialogPanel"));
  EXPECT_TRUE(IsActive("DialogCanvas/AnimatedDialogPanel/Window/TouchAndHoldAnimation"));
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::LONGPRESS_TIP_SHOWN, -1), 1);
  Click("DialogCanvas/AnimatedDialogPanel/Window/DialogOkButton");
  RunOutOfTime(Hub());
  ASSERT_TRUE(RunFramesUntil([&] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 5 * 60));
  Click("ScoreUIOkButton");
  Click("PlayQuizButton", 70);
  StartRound();
  EXPECT_FALSE(IsActive("DialogCanvas/AnimatedDialogPanel"));
}

// Reading the tip takes no time off the round: the clock starts when the
// tip is closed, and no life is lost while it is read.
TEST_F(QuizRoundTest, TheFirstRoundsClockStartsWhenTheTipIsClosed) {
  StartOnMainMenu(GameController::ENGLISH, true);
  StartRound();
  ASSERT_TRUE(IsActive("DialogCanvas/AnimatedDialogPanel"));
  EXPECT_FALSE(IsActive("DialogCanvas/AnimatedDialogPanel/Window/DialogCancelButton")) << "the tip asks nothing";
  RunFrames(10 * kFramesPerSecond);
  EXPECT_EQ(Hub().mTimeRemaining, Hub().ROUND_DURATION);
  EXPECT_EQ(TextAt("Canvas/GameUIPanel/TimerPill/TimeRemainingDisplay").text(), "2:00");
  EXPECT_EQ(Hub().mLives, Hub().ROUND_LIVES);

  Click("DialogCanvas/AnimatedDialogPanel/Window/DialogOkButton", 0);
  RunFrames(2 * kFramesPerSecond);
  EXPECT_NEAR(Hub().mTimeRemaining, Hub().ROUND_DURATION - 2.0f, 0.1f);
  EXPECT_EQ(TextAt("Canvas/GameUIPanel/TimerPill/TimeRemainingDisplay").text(), "1:58");
  // Time-up still ends the round once the clock runs.
  RunOutOfTime(Hub());
  EXPECT_TRUE(RunFramesUntil([&] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 5 * 60));
}

// The first quiz start finds no round to play: the tip is not spent on it,
// and comes with the first round that can be built.
TEST_F(QuizRoundTest, TheTouchAndHoldTipWaitsForARoundThatCanBeBuilt) {
  engine::Settings::Shared().SetInt(GameController::FIRST_ROUND, 1);
  StartOnMainMenu(GameController::ENGLISH, true);
  std::vector<QuizData>& bank = TheModel().mQuizDataDaoImpl->getAllQuizData();
  const std::vector<QuizData> whole = bank;
  std::erase_if(bank, [](const QuizData& q) { return q.mQuestion.mGrade == Question::grade::LEVEL_1; });

  Click("PlayButton", 30);
  ASSERT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
  EXPECT_FALSE(IsActive("DialogCanvas/AnimatedDialogPanel"));
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::LONGPRESS_TIP_SHOWN, -1), -1);
  EXPECT_FALSE(Hub().isLongPressTipShown());

  bank = whole;
  Click("DialogCanvas/DialogPanel/Window/DialogOkButton");  // the player reads why no round came
  StartRound();
  EXPECT_TRUE(IsActive("DialogCanvas/AnimatedDialogPanel/Window/TouchAndHoldAnimation"));
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::LONGPRESS_TIP_SHOWN, -1), 1);
}

TEST_F(QuizRoundTest, ARoundAnsweredRightGivesAGemALevelAndTheAccomplishment) {
  StartOnMainMenu();
  const int coinsBefore = ThePlayer().mGoldCoins;
  const int gemsBefore = ThePlayer().mGem1Count;
  StartRound();
  for (int question = 1; question <= 10; ++question) {
    ASSERT_EQ(Hub().mQuestionNum, question);
    AnswerRight();
  }
  EXPECT_FALSE(Hub().isRoundActive);
  EXPECT_TRUE(IsActive("Canvas/GameUIPanel/WellDoneAnimation"));
  ASSERT_TRUE(RunFramesUntil([&] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 5 * 60));

  EXPECT_EQ(ThePlayer().mLevel, Player::Level::MEDIUM);
  EXPECT_EQ(ThePlayer().mGem1Count, gemsBefore + 1);
  EXPECT_EQ(ThePlayer().mGoldCoins, coinsBefore + 10);  // one coin per answer as a beginner
  EXPECT_EQ(TextAt("Canvas/ScorePanel/ScoreDisplay").text(), "10/10");
  EXPECT_EQ(TextAt("Canvas/ScorePanel/GemstoneDisplay").text(), Hub().getLocaleSpecificTranslation("earned_gem"));
  EXPECT_EQ(TextAt("Canvas/ScorePanel/LevelUpDisplay").text(), Hub().getLocaleSpecificTranslation("lvl_up_int"));
  EXPECT_TRUE(IsActive("Canvas/ScorePanel/ScoreUIGemstone"));
  EXPECT_FALSE(IsActive("Canvas/ScorePanel/ScoreUIBlueDiamond"));
  EXPECT_TRUE(IsActive("Canvas/ScorePanel/ParticleEffect"));
  EXPECT_TRUE(Sounds().isPlaying("Accomplishment"));

  ASSERT_EQ(mRoundEnded.seen.size(), 1u);
  const GameEvents::RoundEnded& summary = mRoundEnded.seen.front();
  EXPECT_EQ(summary.score, 10);
  EXPECT_EQ(summary.level, static_cast<int>(Player::Level::BEGINNER));
  EXPECT_EQ(summary.lives, 3);
  EXPECT_TRUE(summary.levelRaised);
  EXPECT_GT(summary.secondsLeft, 0);
}

TEST_F(QuizRoundTest, ARoundLostByTimeWithSevenRightShowsSevenOfTenAndNoGem) {
  StartOnMainMenu();
  const int gemsBefore = ThePlayer().mGem1Count;
  StartRound();
  for (int question = 1; question <= 7; ++question) AnswerRight();
  ASSERT_TRUE(RunFramesUntil([&] { return !Hub().isRoundActive; }, 125 * 60));
  EXPECT_TRUE(IsActive("Canvas/GameUIPanel/TimeupAnimation"));
  EXPECT_FALSE(IsActive("Canvas/GameUIPanel/HintButton"));
  EXPECT_EQ(Hub().mQuestionNum, 0);
  ASSERT_TRUE(RunFramesUntil([&] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 5 * 60));

  EXPECT_EQ(TextAt("Canvas/ScorePanel/ScoreDisplay").text(), "7/10");
  EXPECT_EQ(TextAt("Canvas/ScorePanel/GemstoneDisplay").text(), "");
  EXPECT_EQ(TextAt("Canvas/ScorePanel/LevelUpDisplay").text(), "");
  for (const char* gem : {"ScoreUIGemstone", "ScoreUIBlueDiamond", "ScoreUIRedDiamond", "ParticleEffect"})
    EXPECT_FALSE(IsActive(std::string("Canvas/ScorePanel/") + gem)) << gem;
  EXPECT_TRUE(Sounds().isPlaying("ScoreScreen"));
  EXPECT_EQ(ThePlayer().mLevel, Player::Level::BEGINNER);
  EXPECT_EQ(ThePlayer().mGem1Count, gemsBefore);
  ASSERT_EQ(mRoundEnded.seen.size(), 1u);
  EXPECT_EQ(mRoundEnded.seen.front().score, 7);
  EXPECT_EQ(mRoundEnded.seen.front().secondsLeft, 0);
  EXPECT_FALSE(mRoundEnded.seen.front().levelRaised);
}

// The display changes on the first frame after the whole seconds drop, and
// shows the time rounded: 2:00 on the first frame, 0:01 in the last second,
// and 0:00 once the clock is out, beside the time's-up banner.
// The warning starts at 20.0 seconds left and never after the round.
TEST_F(QuizRoundTest, TheCountdownShowsEverySecondFromTwoMinutesAndTicksFromTwentySeconds) {
  StartOnMainMenu();
  StartRound();
  const engine::Text& display = TextAt("Canvas/GameUIPanel/TimerPill/TimeRemainingDisplay");
  std::vector<std::string> shown{display.text()};
  std::vector<float> changedAt{Hub().mTimeRemaining};
  float tickingFrom = -1;
  while (Hub().isRoundActive) {
    ASSERT_LT(shown.size(), 200u);
    RunFrames(1);
    if (display.text() != shown.back()) {
      shown.push_back(display.text());
      changedAt.push_back(Hub().mTimeRemaining);
    }
    if (tickingFrom < 0 && Sounds().isPlaying("ClockTicking")) tickingFrom = Hub().mTimeRemaining;
  }
  std::vector<std::string> expected;
  for (int s = 120; s >= 1; --s)
    expected.push_back(std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60));
  expected.push_back("0:00");
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(changedAt.back(), 0.0f);  // 0:00 comes with the end, not before
  for (size_t k = 1; k + 1 < changedAt.size(); ++k) {
    EXPECT_LT(changedAt[k], 120.0f - static_cast<float>(k)) << shown[k];
    EXPECT_GT(changedAt[k], 120.0f - static_cast<float>(k) - 1.5f * kFrameSeconds) << shown[k];
  }
  EXPECT_LE(tickingFrom, 20.0f);
  EXPECT_GT(tickingFrom, 20.0f - 1.5f * kFrameSeconds);

  EXPECT_FALSE(Sounds().isPlaying("ClockTicking"));
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    ASSERT_FALSE(Sounds().isPlaying("ClockTicking")) << "frame " << frame << " after the round";
  }
  EXPECT_EQ(display.text(), "0:00");
  EXPECT_TRUE(IsActive("Canvas/GameUIPanel/TimeupAnimation"));
}

TEST_F(QuizRoundTest, TheAnswerBoxFlashesGreenForTheFirstThreeSeconds) {
  StartOnMainMenu();
  StartRound();
  const engine::Image& parchment = *Find("Canvas/GameUIPanel/TopAnswerParchment")->GetComponent<engine::Image>();
  float darkest = 1;
  while (Hub().mTimeRemaining > GameController::kFirstSecondsFlashing + kFrameSeconds) {
    RunFrames(1);
    const engine::Color colour = parchment.color();
    ASSERT_EQ(colour.r, 0);
    ASSERT_EQ(colour.b, 0);
    ASSERT_GE(colour.g, 0.5f - 1e-4f);  // at most half-way to black
    darkest = std::min(darkest, colour.g);
  }
  EXPECT_LT(darkest, 0.55f);  // a whole flash was seen
  RunFrames(2);
  EXPECT_EQ(parchment.color(), engine::Color::White());
}

// The shown list is emptied and the bank still cannot give ten questions:
// the player is told and stays on the main menu; nothing else starts.
TEST_F(QuizRoundTest, ABankThatCannotSupplyARoundTellsThePlayerAndStaysOnTheMenu) {
  engine::Settings::Shared().SetInt(GameController::FIRST_ROUND, 1);
  StartOnMainMenu();
  std::vector<QuizData>& bank = TheModel().mQuizDataDaoImpl->getAllQuizData();
  int beginnerQuestions = 0;
  std::erase_if(bank, [&](const QuizData& q) {
    return q.mQuestion.mGrade == Question::grade::LEVEL_1 && ++beginnerQuestions > 5;
  });
  TheModel().setQuestionShownToPlayer(GameController::ANONYMOUS, bank.front().mId);

  Click("PlayButton", 30);
  EXPECT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
  EXPECT_FALSE(Hub().isRoundActive);
  EXPECT_TRUE(mRoundStarted.seen.empty());
  EXPECT_NE(ShownDialog(), "");
  EXPECT_TRUE(ThePlayer().mQuestionsShown.empty());  // the shown list was emptied first
  EXPECT_TRUE(log.Contains("showGameScreen: the question bank cannot supply a round"));
  RunFrames(3 * 60);
  EXPECT_TRUE(mRoundEnded.seen.empty());
  EXPECT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
}

// The coin of the tenth right answer lands after the clock ended the round:
// the round ends once (one summary, one score screen, one level up) and the
// coin is still paid, since the answer was right in time.
TEST_F(QuizRoundTest, TheLastCoinLandingAfterTimeUpIsPaidButDoesNotEndTheRoundAgain) {
  StartOnMainMenu();
  const int coinsBefore = ThePlayer().mGoldCoins;
  const int gemsBefore = ThePlayer().mGem1Count;
  StartRound();
  for (int question = 1; question <= 9; ++question) AnswerRight();
  engine::GameObject* answer = AnswerPlace();
  ASSERT_NE(answer, nullptr);
  if (Current().mQuestion.mType == Question::Type::DROPPABLE) {
    Drag(*Find(DroppableObject::kObjectName), *answer);
  } else {
    mBackend.PressPointer(kFinger, ScreenPoint(*answer));
    ASSERT_TRUE(RunFramesUntil([&] { return Hub().mPlayerScore == 10; }, 2 * 60));
    mBackend.ReleasePointer(kFinger, ScreenPoint(*answer));
  }
  ASSERT_EQ(Hub().mPlayerScore, 10);
  RunOutOfTime(Hub());
  RunFrames(1);
  ASSERT_FALSE(Hub().isRoundActive);
  EXPECT_EQ(ThePlayer().mGoldCoins, coinsBefore + 9);  // the tenth coin is still flying

  ASSERT_TRUE(RunFramesUntil([&] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 5 * 60));
  RunFrames(5 * 60);
  EXPECT_EQ(ThePlayer().mGoldCoins, coinsBefore + 10);
  EXPECT_FALSE(IsActive("Canvas/GameUIPanel/WellDoneAnimation"));
  EXPECT_EQ(mRoundEnded.seen.size(), 1u);
  EXPECT_EQ(CountOf(WindowChanges(), Windows::GAME_SCORE_SCREEN), 1);
  EXPECT_EQ(ThePlayer().mLevel, Player::Level::MEDIUM);
  EXPECT_EQ(ThePlayer().mGem1Count, gemsBefore + 1);
  EXPECT_EQ(TextAt("Canvas/ScorePanel/ScoreDisplay").text(), "10/10");
}

}  // namespace
