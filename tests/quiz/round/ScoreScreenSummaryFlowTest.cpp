// The score screen after a whole round on the real scene says what the
// round did (right answers, coins earned, the level the player now has) and
// its "Play again" starts the next round straight away.

#include <string>

#include "QuizRoundFixture.h"

namespace {

struct SummaryCase {
  const char* name;
  int rightAnswers;   // answered before the round ends
  bool clockRunsOut;  // else every question is answered
  const char* levelKey;
};

}  // namespace

class ScoreScreenSummaryTest : public QuizRoundTest {
 protected:
  std::string Expected(int right, int coins, const char* levelKey) const {
    return Hub().getLocaleSpecificTranslation("right_answers") + " " + std::to_string(right) + "   " +
           Hub().getLocaleSpecificTranslation("coins") + " +" + std::to_string(coins) + "   " +
           Hub().getLocaleSpecificTranslation("level") + " " + Hub().getLocaleSpecificTranslation(levelKey);
  }
  void PlayToScoreScreen(const SummaryCase& c) {
    StartRound();
    for (int question = 1; question <= c.rightAnswers; ++question) ASSERT_NO_FATAL_FAILURE(AnswerRight());
    if (c.clockRunsOut) Hub().mTimeRemaining = 0.001f;
    ASSERT_TRUE(RunFramesUntil([&] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 8 * 60));
  }
};

TEST_F(ScoreScreenSummaryTest, TheScoreScreenSaysWhatTheRoundDid) {
  const SummaryCase cases[] = {
      // A beginner earns a coin an answer; ten right raise the level.
      {"all ten right", 10, false, "intermediate"},
      {"seven right when the clock ran out", 7, true, "beginner"},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartOnMainMenu();
    const int coinsBefore = ThePlayer().mGoldCoins;
    ASSERT_NO_FATAL_FAILURE(PlayToScoreScreen(c));
    const int earned = ThePlayer().mGoldCoins - coinsBefore;
    EXPECT_EQ(earned, c.rightAnswers);
    EXPECT_EQ(TextAt("Canvas/ScorePanel/RoundSummaryDisplay").text(), Expected(c.rightAnswers, earned, c.levelKey));
    EXPECT_TRUE(IsActive("Canvas/ScorePanel/ScoreUIPlayAgainButton"));
    EXPECT_TRUE(IsActive("Canvas/ScorePanel/ScoreUIOkButton"));
    EXPECT_TRUE(IsActive("Canvas/ScorePanel/ScoreUILeaderboardButton"));
    TearDown();
    SetUp();
  }
}

TEST_F(ScoreScreenSummaryTest, PlayAgainStartsANewRoundAtOnceAndItsSummaryStartsFromNothing) {
  StartOnMainMenu();
  ASSERT_NO_FATAL_FAILURE(PlayToScoreScreen({"three right", 3, true, "beginner"}));
  const size_t roundsStarted = mRoundStarted.seen.size();
  Click("ScoreUIPlayAgainButton", 2);
  EXPECT_EQ(Hub().currentWindow(), Windows::GAME_SCREEN);
  EXPECT_TRUE(Hub().isRoundActive);
  EXPECT_EQ(Hub().mPlayerScore, 0);
  EXPECT_EQ(mRoundStarted.seen.size(), roundsStarted + 1);
  EXPECT_FALSE(IsActive("Canvas/ScorePanel/ParticleEffect"));

  ASSERT_NO_FATAL_FAILURE(AnswerRight());
  Hub().mTimeRemaining = 0.001f;
  ASSERT_TRUE(RunFramesUntil([&] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 8 * 60));
  EXPECT_EQ(TextAt("Canvas/ScorePanel/RoundSummaryDisplay").text(), Expected(1, 1, "beginner"));
}
