// The player's rank as the leaderboard answers, and the score screen's
// ranking: the board grows, the ranking panel shows, and the player's row
// climbs past the two players just below to the player's new place.

#include "LeaderboardScreenFixture.h"
#include "content/Model.h"

namespace leaderboardscreentest {
namespace {

constexpr const char* kScorePanel = "Canvas/ScorePanel/";

class RankRowsTest : public LeaderboardScreenTest {
 protected:
  // The rank of the player with `coins` coins, as the board answers it.
  void AskRank(int coins) {
    Hub().model()->SetGoldCoinCountOfPlayer(GameController::ANONYMOUS, coins);
    log.sink().Clear();
    Board().GetCurrentUserRank(UserId(), coins);
    ASSERT_TRUE(RunUntil([this] { return log.Contains("UserRankUpdatedCallback,UserRank:"); }));
  }
  void ShowScoreScreenAndWaitForTheRanking() {
    log.sink().Clear();
    Hub().ShowScoreScreen(GameController::ScoreScreenArgs{});
    ASSERT_TRUE(RunUntil([this] { return log.Contains("InBetweenScoresUpdatedCallback: No. of Records:"); }));
  }
  engine::RectTransform& Rect(const std::string& path) const {
    return *Find(kScorePanel + path)->GetComponent<engine::RectTransform>();
  }
  std::string RowText(int row, const std::string& child) const {
    return TextAt(std::string(kScorePanel) + "RankingPanel/PanelUserRank" + std::to_string(row) + "/" + child).text();
  }
};

TEST_F(RankRowsTest, FromSeventhToFifthThePlayerPassesTheTwoPlayersJustBelow) {
  StartSignedIn();
  SeedPlayers(12);  // 10 .. 120 coins
  AskRank(55);      // 60 .. 120 are at or above: seventh
  EXPECT_TRUE(log.HasLine("UserRankUpdatedCallback,UserRank:7"));
  AskRank(75);  // the round brought 20 coins: fifth
  EXPECT_TRUE(log.HasLine("UserRankUpdatedCallback,UserRank:5"));
  EXPECT_EQ(Hub().mPrevRank, 7);
  EXPECT_EQ(Hub().mCurrentRank, 5);

  ShowScoreScreenAndWaitForTheRanking();
  EXPECT_TRUE(log.HasLine("InBetweenScoresUpdatedCallback: No. of Records:5"));
  EXPECT_TRUE(log.HasLine("InBetweenUser: Player 7 Score: 70"));
  EXPECT_TRUE(log.HasLine("InBetweenUser: Player 3 Score: 30"));
  EXPECT_TRUE(SoundPlaying("rank_up_jingle"));
  EXPECT_TRUE(IsActive(std::string(kScorePanel) + "RankingPanel"));
  EXPECT_NEAR(Rect("ScoreBoardSprite").sizeDelta().y, 921.2f, 1e-3);
  EXPECT_NEAR(Rect("ScoreBoardSprite").anchoredPosition().y, -31.3f, 1e-3);

  struct RowCase {
    int row;
    const char* name;
    const char* score;
    const char* rank;
    float restingY;
  };
  const RowCase rows[] = {
      {1, "Anonymous", "75", "5", 104},
      {2, "Player 7", "70", "6", -1},
      {3, "Player 6", "60", "7", -102},
  };
  RunFrames(150);  // the longest climb takes 2 s
  for (const RowCase& expected : rows) {
    SCOPED_TRACE(expected.row);
    EXPECT_EQ(RowText(expected.row, "UserName"), expected.name);
    EXPECT_EQ(RowText(expected.row, "UserScore"), expected.score);
    EXPECT_EQ(RowText(expected.row, "RankNumber"), expected.rank);
    EXPECT_NEAR(Rect("RankingPanel/PanelUserRank" + std::to_string(expected.row)).anchoredPosition().y,
                expected.restingY, 1e-3);
  }
}

TEST_F(RankRowsTest, WithFewerThanTwoPlayersBelowTheBoardGrowsAndTheRowsStay) {
  StartSignedIn();
  SeedPlayers(3);  // 10, 20, 30 coins
  AskRank(15);     // two at or above: third
  AskRank(15);
  ShowScoreScreenAndWaitForTheRanking();
  EXPECT_TRUE(log.HasLine("InBetweenScoresUpdatedCallback: No. of Records:1"));
  EXPECT_TRUE(IsActive(std::string(kScorePanel) + "RankingPanel"));
  EXPECT_NEAR(Rect("ScoreBoardSprite").sizeDelta().y, 921.2f, 1e-3);
  EXPECT_FALSE(log.Contains("InBetweenUser: "));
  EXPECT_FALSE(SoundPlaying("rank_up_jingle"));
  RunFrames(60);
  EXPECT_EQ(RowText(1, "RankNumber"), "");
  EXPECT_EQ(RowText(2, "UserName"), "");
}

}  // namespace
}  // namespace leaderboardscreentest
