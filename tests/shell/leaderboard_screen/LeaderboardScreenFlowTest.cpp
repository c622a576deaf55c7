// The leaderboard screen: the ten best players as rows with their places
// and the lighter bar on every second row, rebuilt at every report of the
// board (also while the screen is not shown); the main menu's and the score
// screen's buttons that open it and its OK back to the main menu.

#include "LeaderboardScreenFixture.h"
#include "content/Model.h"
#include "shell/UnicodeToKrutidev.h"

namespace leaderboardscreentest {
namespace {

constexpr const char* kLeftParticle = "Canvas/LeaderBoardPanel/LeaderBoardLeftParticle";
constexpr const char* kRightParticle = "Canvas/LeaderBoardPanel/LeaderBoardRightParticle";

TEST(LeaderboardPositionText, NamesThePlaceOfARow) {
  const std::vector<std::pair<int, std::string>> cases = {{0, "1ST"},  {1, "2ND"},   {2, "3RD"},   {3, "4TH"},
                                                          {9, "10TH"}, {10, "11TH"}, {20, "21TH"}, {21, "22TH"}};
  for (const auto& [index, text] : cases) EXPECT_EQ(GameController::LeaderboardPositionText(index), text) << index;
}

TEST(LeaderboardPositionText, NamesThePlaceOfARowInHindi) {
  // The ordinals up to the sixth, then the number with "वाँ", in the display font's codes.
  const std::vector<std::pair<int, std::string>> cases = {{0, "पहला"}, {1, "दूसरा"},  {2, "तीसरा"},
                                                          {3, "चौथा"}, {4, "पाँचवाँ"}, {5, "छठा"},
                                                          {6, "7वाँ"},  {10, "11वाँ"}, {20, "21वाँ"}};
  for (const auto& [index, hindi] : cases)
    EXPECT_EQ(GameController::HindiLeaderboardPositionText(index), UnicodeToKrutidev::UnicodeToKrutiDev(hindi))
        << index;
}

TEST_F(LeaderboardScreenTest, TwelvePlayersGiveTheTenBestAsRows) {
  StartSignedIn();
  SeedPlayers(12);
  ASSERT_TRUE(RunUntil([this] { return Board().TopScores().size() == 12 && ShownRows().size() == 10; }));

  const std::vector<ShownRow> rows = ShownRows();
  const char* places[] = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH", "7TH", "8TH", "9TH", "10TH"};
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(rows[n].position, places[n]);
    EXPECT_EQ(rows[n].name, "Player " + std::to_string(12 - n));  // best first
    EXPECT_EQ(rows[n].score, std::to_string(10 * (12 - n)));
    EXPECT_EQ(rows[n].lighterBar, n % 2 == 1);  // the 2nd, 4th, ... rows
    EXPECT_FLOAT_EQ(rows[n].anchoredPosition.x, -45);
    EXPECT_NEAR(rows[n].anchoredPosition.y, n * -80.1f, 1e-3);
  }
  EXPECT_EQ(Hub().mHighscoreEntryTransformList.size(), 10u);
  EXPECT_FALSE(Find(kRowContainer)->FindChild("LeaderBoardEntryTemplate")->activeSelf());
  EXPECT_TRUE(log.HasLine("Leaderboard Top scores retrieved"));
  EXPECT_TRUE(log.HasLine("Leaderboard Top scores retrieved:AllocMem"));
}

TEST_F(LeaderboardScreenTest, EachReportReplacesTheRowsAndAnEmptyBoardLeavesNone) {
  StartSignedIn();
  SeedPlayers(3);
  ASSERT_TRUE(RunUntil([this] { return ShownRows().size() == 3; }));
  // A better player entering the live list: the rows are built anew, not added to.
  WriteRecord({"p9", "Player 9", 500, 0, 0, 0});
  ASSERT_TRUE(RunUntil([this] { return !ShownRows().empty() && ShownRows().front().name == "Player 9"; }));
  ASSERT_EQ(ShownRows().size(), 4u);
  EXPECT_EQ(ShownRows().back().name, "Player 1");
  EXPECT_EQ(ShownRows().back().position, "4TH");
  EXPECT_TRUE(ShownRows().back().lighterBar);

  Write(kBoardPath, services::DatabaseValue());  // every record removed
  ASSERT_TRUE(RunUntil([this] { return ShownRows().empty(); }));
  EXPECT_TRUE(Hub().mHighscoreEntryTransformList.empty());
  // Only the template is left in the container once the old rows are gone.
  RunFrames(2);
  EXPECT_EQ(Find(kRowContainer)->childCount(), 1);
}

TEST_F(LeaderboardScreenTest, TheMainMenuButtonOpensTheBoardAndOkGoesBackToTheMenu) {
  StartSignedIn();
  Hub().model()->SetGoldCoinCountOfPlayer(GameController::ANONYMOUS, 25);
  SeedPlayers(4);  // 10, 20, 30, 40 coins: two players at or above 25, then the player
  Click("PlayQuizButton", 70);
  ASSERT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
  log.sink().Clear();

  Click("LeaderboardButton", 1);
  EXPECT_EQ(Hub().currentWindow(), Windows::LEADER_BOARD_SCREEN);
  EXPECT_TRUE(log.HasLine("MainMenuUI_LeaderboardBtnClicked"));
  EXPECT_TRUE(log.HasLine("GetcurrentUserRank:userId:" + UserId() + " currScore:25"));
  EXPECT_TRUE(IsActive(kLeftParticle));
  EXPECT_TRUE(IsActive(kRightParticle));
  ASSERT_TRUE(RunUntil([this] { return log.Contains("UserRankUpdatedCallback,UserRank:"); }));
  EXPECT_TRUE(log.HasLine("UserRankUpdatedCallback,UserRank:2"));
  EXPECT_EQ(Hub().mCurrentRank, 2);
  RunFrames(40);  // the screen has slid in
  EXPECT_NEAR(Hub().mLeaderBoardPanel->anchoredPosition().x, 0, 1e-3);

  Click("LeaderboardOkButton");
  EXPECT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
  EXPECT_FALSE(IsActive(kLeftParticle));
  EXPECT_FALSE(IsActive(kRightParticle));
  const std::vector<int> changes = WindowChanges();
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes[changes.size() - 2], Value(Windows::LEADER_BOARD_SCREEN));
  EXPECT_EQ(changes.back(), Value(Windows::MAIN_MENU));
}

TEST_F(LeaderboardScreenTest, TheScoreScreenButtonOpensTheBoardAFifthOfASecondLater) {
  StartSignedIn();
  SeedPlayers(3);  // a board with rows: its confetti shows
  ASSERT_TRUE(RunUntil([this] { return ShownRows().size() == 3; }));
  Hub().ShowScoreScreen(GameController::ScoreScreenArgs{});
  RunFrames(40);
  ASSERT_EQ(Hub().currentWindow(), Windows::GAME_SCORE_SCREEN);

  Click("ScoreUILeaderboardButton", 6);  // 0.1 s of game time
  EXPECT_TRUE(log.HasLine("ScoreUILeaderboardBtnClicked"));
  EXPECT_EQ(Hub().currentWindow(), Windows::GAME_SCORE_SCREEN);
  RunFrames(8);  // past 0.2 s
  EXPECT_EQ(Hub().currentWindow(), Windows::LEADER_BOARD_SCREEN);
  EXPECT_TRUE(IsActive(kLeftParticle));
  EXPECT_EQ(WindowChanges().back(), Value(Windows::LEADER_BOARD_SCREEN));
}

}  // namespace
}  // namespace leaderboardscreentest

namespace leaderboardscreentest {
namespace {

// A player below the ten best still finds their own place: one more row
// under the ten, with their rank, name and coins; a player among the ten
// gets none.
TEST_F(LeaderboardScreenTest, APlayerBelowTheTenBestSeesTheirOwnRankRowUnderThem) {
  StartSignedIn();
  SeedPlayers(12);  // 10 … 120 coins
  WriteRecord({UserId(), "Me", 5, 0, 0, 0});
  ASSERT_TRUE(RunUntil([this] { return Board().TopScores().size() == 13 && ShownRows().size() == 11; }));
  const ShownRow own = ShownRows().back();
  EXPECT_EQ(own.position, "13TH");
  EXPECT_EQ(own.name, "Me");
  EXPECT_EQ(own.score, "5");
  EXPECT_NEAR(own.anchoredPosition.y, 10 * -80.1f, 1e-3);
  EXPECT_EQ(Hub().mHighscoreEntryTransformList.size(), 10u) << "the ten best stay ten";

  WriteRecord({UserId(), "Me", 1000, 0, 0, 0});  // now the best of all
  ASSERT_TRUE(RunUntil([this] { return !ShownRows().empty() && ShownRows().front().name == "Me"; }));
  RunFrames(2);
  EXPECT_EQ(ShownRows().size(), 10u);
  EXPECT_EQ(Hub().mOwnRankRow, nullptr);
}

TEST_F(LeaderboardScreenTest, AnEmptyBoardOpensWithoutConfettiAndTheFirstRecordBringsIt) {
  StartSignedIn();
  Write(kBoardPath, services::DatabaseValue());
  ASSERT_TRUE(RunUntil([this] { return ShownRows().empty(); }));
  Click("PlayQuizButton", 70);
  Click("LeaderboardButton", 1);
  ASSERT_EQ(Hub().currentWindow(), Windows::LEADER_BOARD_SCREEN);
  RunFrames(10);
  EXPECT_FALSE(IsActive(kLeftParticle));
  EXPECT_FALSE(IsActive(kRightParticle));

  WriteRecord({"p1", "Player 1", 10, 0, 0, 0});
  ASSERT_TRUE(RunUntil([this] { return ShownRows().size() == 1; }));
  EXPECT_TRUE(IsActive(kLeftParticle));
  EXPECT_TRUE(IsActive(kRightParticle));
}

}  // namespace
}  // namespace leaderboardscreentest
