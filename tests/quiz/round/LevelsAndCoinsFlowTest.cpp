// The round's result by the player's level on the real scene: the first
// round's ten fixed questions played at a given level, so many answered
// right, the rest left to the clock. The coins of each right answer (one,
// two or three by level, paid as the coin lands), the gem and level rules,
// the summary on the bus, and what the score screen shows and plays.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "quiz/round/QuizRoundFixture.h"

namespace {

struct LevelCase {
  const char* name;
  Player::Level level;
  int right;
  Player::Level levelAfter;
  const char* levelTextKey;  // "" : no level text
  const char* gemPicture;    // "" : none
  const char* sound;
};

std::ostream& operator<<(std::ostream& out, const LevelCase& c) { return out << c.name; }

class LevelsAndCoinsTest : public QuizRoundTest, public ::testing::WithParamInterface<LevelCase> {
 protected:
  int Gems(Player::Level level) const { return TheModel().GetGemstoneCountOfPlayer(GameController::ANONYMOUS, level); }
};

TEST_P(LevelsAndCoinsTest, TheRoundPaysByLevelAndAppliesTheGemAndLevelRules) {
  const LevelCase& c = GetParam();
  StartOnMainMenu();
  TheModel().SetPlayerLevel(c.level, GameController::ANONYMOUS);
  const int coinsBefore = ThePlayer().mGoldCoins;
  const int gemsBefore = Gems(c.level);
  const int coinsPerAnswer = static_cast<int>(c.level) + 1;
  StartRound();

  for (int answered = 1; answered <= c.right; ++answered) {
    const int coins = ThePlayer().mGoldCoins;
    ASSERT_NO_FATAL_FAILURE(AnswerRight());
    // Paid when the coin lands, not before.
    EXPECT_EQ(ThePlayer().mGoldCoins, coins + coinsPerAnswer) << "answer " << answered;
  }
  if (c.right < 10) {
    Hub().mTimeRemaining = 0.001f;  // the rest is left to the clock
    RunFrames(1);
  }
  ASSERT_TRUE(RunFramesUntil([&] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 10 * 60));

  EXPECT_EQ(ThePlayer().mGoldCoins, coinsBefore + c.right * coinsPerAnswer);
  EXPECT_EQ(ThePlayer().mLevel, c.levelAfter);
  EXPECT_EQ(Gems(c.level), gemsBefore + (c.right == 10 ? 1 : 0));
  ASSERT_EQ(mRoundEnded.seen.size(), 1u);
  const GameEvents::RoundEnded& summary = mRoundEnded.seen.front();
  EXPECT_EQ(summary.score, c.right);
  EXPECT_EQ(summary.level, static_cast<int>(c.level));
  EXPECT_EQ(summary.levelRaised, c.levelAfter > c.level);

  EXPECT_EQ(TextAt("Canvas/ScorePanel/ScoreDisplay").text(), std::to_string(c.right) + "/10");
  const std::string levelText = *c.levelTextKey ? Hub().getLocaleSpecificTranslation(c.levelTextKey) : "";
  EXPECT_EQ(TextAt("Canvas/ScorePanel/LevelUpDisplay").text(), levelText);
  EXPECT_EQ(TextAt("Canvas/ScorePanel/GemstoneDisplay").text(),
            c.right == 10 ? Hub().getLocaleSpecificTranslation("earned_gem") : "");
  for (const char* picture : {"ScoreUIGemstone", "ScoreUIBlueDiamond", "ScoreUIRedDiamond"})
    EXPECT_EQ(IsActive(std::string("Canvas/ScorePanel/") + picture), std::string(picture) == c.gemPicture) << picture;
  EXPECT_EQ(IsActive("Canvas/ScorePanel/ParticleEffect"), c.right == 10);
  EXPECT_TRUE(Sounds().isPlaying(c.sound)) << c.sound;
}

// The level goes down at four or fewer right, up at ten (an EXPERT keeps
// the level and still earns the gem), and stays from five to nine.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelsAndCoinsTest,
    ::testing::Values(
        LevelCase{"MediumFourRightGoesDown", Player::Level::MEDIUM, 4, Player::Level::BEGINNER, "lvl_dwn_beg", "",
                  "LevelDown"},
        LevelCase{"ExpertThreeRightGoesDown", Player::Level::EXPERT, 3, Player::Level::MEDIUM, "lvl_dwn_int", "",
                  "LevelDown"},
        LevelCase{"BeginnerFourRightStays", Player::Level::BEGINNER, 4, Player::Level::BEGINNER, "", "", "LevelDown"},
        LevelCase{"MediumFiveRightStays", Player::Level::MEDIUM, 5, Player::Level::MEDIUM, "", "", "ScoreScreen"},
        LevelCase{"ExpertNineRightStays", Player::Level::EXPERT, 9, Player::Level::EXPERT, "", "", "ScoreScreen"},
        LevelCase{"MediumPerfectGoesUp", Player::Level::MEDIUM, 10, Player::Level::EXPERT, "lvl_up_exp",
                  "ScoreUIBlueDiamond", "Accomplishment"},
        LevelCase{"ExpertPerfectKeepsTheLevel", Player::Level::EXPERT, 10, Player::Level::EXPERT, "",
                  "ScoreUIRedDiamond", "Accomplishment"}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// The score screen's OK asks a player with more than fifty coins, once per
// installation, whether they like the game; otherwise it goes on to the
// mode selection (through the interstitial ad when one is loaded).
TEST_F(QuizRoundTest, TheRatingRequestComesOnceWithMoreThanFiftyCoins) {
  struct Step {
    int coins;
    bool asked;
  };
  const Step steps[] = {{50, false}, {51, true}, {80, false}};
  StartOnMainMenu();
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.coins) + " coins");
    StartRound();
    Hub().mTimeRemaining = 0.001f;
    ASSERT_TRUE(RunFramesUntil([&] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 10 * 60));
    TheModel().SetGoldCoinCountOfPlayer(GameController::ANONYMOUS, step.coins);
    Click("ScoreUIOkButton", 1);
    EXPECT_EQ(IsActive("DialogCanvas/AnimatedDialogPanel"), step.asked);
    if (step.asked) {
      EXPECT_TRUE(IsActive("DialogCanvas/AnimatedDialogPanel/Window/LikeAnimation"));
      EXPECT_EQ(TextAt("DialogCanvas/AnimatedDialogPanel/Window/DialogTitleText").text(),
                Hub().getLocaleSpecificTranslation("feedback"));
      EXPECT_EQ(TextAt("DialogCanvas/AnimatedDialogPanel/Window/DialogMsgText").text(),
                Hub().getLocaleSpecificTranslation("user_likes_game"));
      Click("DialogCanvas/AnimatedDialogPanel/Window/DialogCancelButton");  // "no"
    }
    EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::RATING_REQUESTED, -1), step.coins > 50 ? 1 : -1);
    ASSERT_TRUE(RunUntil([&] {
      engine::EventSystem::Current().Click("HouseAdCloseButton");
      return Hub().currentWindow() == Windows::MODE_SELECTION_SCREEN;
    }));
    Click("PlayQuizButton", 70);
  }
}

}  // namespace
