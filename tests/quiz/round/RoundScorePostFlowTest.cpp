// The leaderboard screen's round-end poster on the real game: it hears the
// round's end once, and when it hears it the player's record already holds
// everything the round gave (the coins, the gem and the new level), so a
// post made from it carries the round.

#include "QuizRoundFixture.h"
#include "shell/leaderboard/RoundScorePost.h"

namespace {

// Notes the player's record as a post would send it, at each post.
struct RecordAtPost : RoundScorePost::Poster {
  struct Record {
    int coins;
    int beginnerGems;
    Player::Level level;
  };
  std::function<Record()> read;
  std::vector<Record> posted;
  void PostRoundScore() override { posted.push_back(read()); }
};

class RoundScorePostFlowTest : public QuizRoundTest {
 protected:
  RecordAtPost poster;
  RoundScorePost post{poster};
};

TEST_F(RoundScorePostFlowTest, APerfectRoundIsPostedOnceWithItsCoinsGemAndLevel) {
  StartOnMainMenu();
  poster.read = [this] {
    const Player& player = ThePlayer();
    return RecordAtPost::Record{player.mGoldCoins, player.mGem1Count, player.mLevel};
  };
  post.Start();
  const int coinsBefore = ThePlayer().mGoldCoins;
  const int gemsBefore = ThePlayer().mGem1Count;
  StartRound();
  for (int question = 1; question <= 10; ++question) AnswerRight();
  ASSERT_TRUE(RunFramesUntil([&] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 5 * 60));

  ASSERT_EQ(poster.posted.size(), 1u);
  EXPECT_EQ(poster.posted[0].coins, coinsBefore + 10);
  EXPECT_EQ(poster.posted[0].beginnerGems, gemsBefore + 1);
  EXPECT_EQ(poster.posted[0].level, Player::Level::MEDIUM);
}

}  // namespace
