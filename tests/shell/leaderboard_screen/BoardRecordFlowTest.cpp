// The player's record on the shared board across a round's end and the next
// starts: the rank counts the posted score, progress earned while the board
// could not be written survives the next start and reaches the board, a
// record posted in one time zone is found in another, and two installations
// of one Play Games player share one record.

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "LeaderboardScreenFixture.h"
#include "content/Model.h"
#include "engine/Settings.h"
#include "services/firebase/database/DataSnapshot.h"

namespace leaderboardscreentest {
namespace {

// Sets the device's time zone (POSIX rules: no zone files needed); none:
// the system's.
void SetTimeZone(const char* zone) {
  if (zone)
    ::setenv("TZ", zone, 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

class BoardRecordTest : public LeaderboardScreenTest {
 protected:
  void TearDown() override {
    StopGame();
    SetTimeZone(mZoneBefore ? mZoneBefore->c_str() : nullptr);
    LeaderboardScreenTest::TearDown();
  }
  void SetUp() override {
    LeaderboardScreenTest::SetUp();
    if (const char* zone = std::getenv("TZ")) mZoneBefore = zone;
  }

  // Signs in anonymously on `config`, with the touch-and-hold tip seen so
  // that rounds start at once.
  void SignInSkipping(const std::string& config = "") {
    StoreSetting(GameController::LONGPRESS_TIP_SHOWN, 1);
    StartGame(config);
    log.sink().Clear();
    Click("SkipButton");
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    // A failing board never answers the stored-score request.
    if (config.find("fail_operations") == std::string::npos) {
      ASSERT_TRUE(RunUntil([this] { return log.Contains("UserScoreRetrievedCallback:"); }));
    }
  }
  // Plays a round from the main menu that ends at once (no answer given).
  void PlayARound() {
    Click("PlayQuizButton", 70);
    ASSERT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
    Click("PlayButton", 2);
    ASSERT_TRUE(Hub().isRoundActive);
    log.sink().Clear();
    Hub().EndRound();
  }
  void SetCounts(const std::string& player, int coins, int gem1, int gem2, int gem3) {
    Model& model = *Hub().model();
    model.SetGoldCoinCountOfPlayer(player, coins);
    model.SetGemStoneCountOfPlayer(player, gem1, Player::Level::BEGINNER);
    model.SetGemStoneCountOfPlayer(player, gem2, Player::Level::MEDIUM);
    model.SetGemStoneCountOfPlayer(player, gem3, Player::Level::EXPERT);
  }
  services::DataSnapshot ReadBoard(const std::string& path) {
    std::optional<services::TaskResult<services::DataSnapshot>> result;
    mPlatform->database()->GetReference(path).GetValueAsync([&](const auto& r) { result = r; });
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
    return result ? result->value : services::DataSnapshot();
  }
  std::optional<std::int64_t> BoardNumber(const std::string& userId, const std::string& member) {
    const services::DataSnapshot node = ReadBoard(std::string(kBoardPath) + "/" + userId + "/" + member);
    if (!node.Exists()) return std::nullopt;
    return node.Value().get<std::int64_t>();
  }

  std::optional<std::string> mZoneBefore;
};

TEST_F(BoardRecordTest, TheRankAtTheRoundsEndCountsTheScoreJustPosted) {
  SignInSkipping();
  SeedPlayers(14);  // 10 .. 140 coins
  Hub().model()->SetGoldCoinCountOfPlayer(GameController::ANONYMOUS, 10);
  PlayARound();
  // Fourteen players hold 10 coins or more, and so does the player now: 15th.
  ASSERT_TRUE(RunUntil([this] { return log.HasLine("UserRankUpdatedCallback,UserRank:15"); }));
  EXPECT_EQ(Hub().mCurrentRank, 15);
  EXPECT_EQ(BoardNumber(UserId(), "score"), 10);
}

// Coins and gems spent after the board's last record (a hint, lives bought,
// then the game killed before the round's end) stay spent: the record is the
// device's own older post, not another device's progress to merge.
TEST_F(BoardRecordTest, WhatWasSpentSinceTheLastPostIsNotGivenBackByThatPost) {
  SignInSkipping();
  const std::string userId = UserId();
  SetCounts(GameController::ANONYMOUS, 70, 3, 2, 0);
  PlayARound();
  ASSERT_TRUE(RunUntil([this] { return log.Contains("User score added successfully"); }));
  ASSERT_EQ(BoardNumber(userId, "score"), 70);

  // Spent in the next round, which never ended: two hints and a gem for lives.
  Hub().model()->DeductGoldCoinToPlayer(GameController::ANONYMOUS, 12);
  SetCounts(GameController::ANONYMOUS, 58, 3, 1, 0);
  StopGame();
  SignInSkipping();
  EXPECT_EQ(Hub().model()->GetGoldCoinCountOfPlayer(GameController::ANONYMOUS), 58);
  EXPECT_EQ(Hub().model()->GetGemstoneCountOfPlayer(GameController::ANONYMOUS, Player::Level::MEDIUM), 1);
  EXPECT_EQ(TextAt("Canvas/MainMenuUIPanel/Gem2ScoreText").text(), "1");
  // The board learns the device's counts.
  ASSERT_TRUE(RunUntil([&] { return BoardNumber(userId, "score") == 58; }));
  EXPECT_EQ(BoardNumber(userId, "gem2"), 1);
}

TEST_F(BoardRecordTest, GemsEarnedWhileTheBoardFailedSurviveTheNextStartAndReachTheBoard) {
  SignInSkipping();
  const std::string userId = UserId();
  PlayARound();  // the board's record: gem2 0
  ASSERT_TRUE(RunUntil([this] { return log.Contains("User score added successfully"); }));
  ASSERT_EQ(BoardNumber(userId, "gem2"), 0);

  SignInSkipping(R"({"firebase_database_fail_operations": true})");
  ASSERT_EQ(UserId(), userId);
  // What a perfect MEDIUM round leaves: a second-level gem and its coins.
  SetCounts(GameController::ANONYMOUS, 40, 2, 1, 0);
  PlayARound();
  ASSERT_TRUE(RunUntil([this] { return log.Contains("Exception adding score: "); }));

  SignInSkipping();  // a normal start: the board still holds gem2 0
  EXPECT_EQ(Hub().model()->GetGemstoneCountOfPlayer(GameController::ANONYMOUS, Player::Level::MEDIUM), 1);
  EXPECT_EQ(Hub().model()->GetGoldCoinCountOfPlayer(GameController::ANONYMOUS), 40);
  EXPECT_EQ(TextAt("Canvas/MainMenuUIPanel/Gem2ScoreText").text(), "1");
  ASSERT_TRUE(RunUntil([&] { return BoardNumber(userId, "gem2") == 1; }));
  EXPECT_EQ(BoardNumber(userId, "score"), 40);
}

TEST_F(BoardRecordTest, ARoundsPostThatFailedIsTriedAgainUntilItLands) {
  SignInSkipping(R"({"firebase_database_busy_timeout_seconds": 0.05})");
  const std::string userId = UserId();
  // Another process holds the board's write lock for longer than the wait.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((mData / "realtime_database.sqlite").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Hub().model()->SetGoldCoinCountOfPlayer(GameController::ANONYMOUS, 35);
  PlayARound();
  const bool failed = RunUntil([this] { return log.Contains("trying again in 5 seconds"); });
  // Still locked: the first retry fails too, and waits twice as long.
  RunFrames(5 * 60 + 5);
  const bool failedAgain = RunUntil([this] { return log.Contains("trying again in 10 seconds"); });
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_TRUE(failed);
  ASSERT_TRUE(failedAgain);
  EXPECT_FALSE(BoardNumber(userId, "score").has_value());

  RunFrames(10 * 60 + 5);
  ASSERT_TRUE(RunUntil([this] { return log.Contains("User score added successfully"); }));
  EXPECT_EQ(BoardNumber(userId, "score"), 35);
}

TEST_F(BoardRecordTest, ARecordPostedInOneTimeZoneIsFoundInAnother) {
  SetTimeZone("IST-5:30");
  SignInSkipping();
  const std::string userId = UserId();
  SetCounts(GameController::ANONYMOUS, 25, 1, 0, 3);
  PlayARound();
  ASSERT_TRUE(RunUntil([this] { return log.Contains("User score added successfully"); }));

  // The player flies west; the phone's clock follows the new zone.
  SetTimeZone("PST+8");
  SignInSkipping();
  ASSERT_EQ(UserId(), userId);
  EXPECT_TRUE(log.HasLine("UserScoreRetrievedCallback:Score found for User " + userId));
  const std::int64_t stamp = BoardNumber(userId, "timestamp").value_or(0);
  const std::int64_t utcNow = kUnixEpochSecondsSinceYear1 + static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_LE(stamp, utcNow);
  EXPECT_GT(stamp, utcNow - 600);
}

TEST_F(BoardRecordTest, ARecordStampedInLocalTimeEastOfUtcIsStillFoundAfterTheChange) {
  SetTimeZone("PST+8");
  SignInSkipping();
  const std::string userId = UserId();
  // Written by an earlier version in India a minute ago: local time, 5:30 ahead.
  services::DatabaseValue record = RecordValue({userId, "Asha", 70, 4, 2, 1});
  record["timestamp"] = UtcSecondsSinceYear1Now() + 19800 - 60;
  Write(std::string(kBoardPath) + "/" + userId, record);
  engine::Settings::Shared().SetInt(GameController::FIRST_SIGNIN, 0);  // as on a fresh device

  SignInSkipping();
  EXPECT_TRUE(log.HasLine("UserScoreRetrievedCallback:Score found for User " + userId));
  EXPECT_EQ(Hub().model()->GetGemstoneCountOfPlayer(GameController::ANONYMOUS, Player::Level::MEDIUM), 2);
  EXPECT_EQ(Hub().model()->GetGoldCoinCountOfPlayer(GameController::ANONYMOUS), 70);
}

TEST_F(BoardRecordTest, TwoInstallationsOfOnePlayGamesPlayerShareOneRecord) {
  const std::string board = (mData / "shared-board.sqlite").string();
  const std::string config = R"({"playgames_player_name": "Asha", "playgames_player_id": "g4455667788",
                                 "firebase_database_file": ")" +
                             board + R"("})";
  auto signInWithPlayGames = [&](const std::string& installation) {
    engine::DataFolder::SetOverride(mData / installation);
    StoreSetting(GameController::LONGPRESS_TIP_SHOWN, 1);
    StartGame(config);
    log.sink().Clear();
    Click("SigninButton", 1);
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    ASSERT_TRUE(RunUntil([this] { return log.Contains("UserScoreRetrievedCallback:"); }));
  };

  signInWithPlayGames("phone");
  const std::string phoneUser = UserId();
  SetCounts("Asha", 60, 3, 2, 1);
  PlayARound();
  ASSERT_TRUE(RunUntil([this] { return log.Contains("User score added successfully"); }));

  signInWithPlayGames("tablet");
  EXPECT_EQ(UserId(), phoneUser);
  EXPECT_TRUE(log.HasLine("UserScoreRetrievedCallback:Score found for User " + phoneUser));
  const Player& asha = *Hub().model()->getPlayer("Asha");
  EXPECT_EQ(asha.mGoldCoins, 60);
  EXPECT_EQ(asha.mGem1Count, 3);
  EXPECT_EQ(asha.mGem2Count, 2);
  EXPECT_EQ(asha.mGem3Count, 1);
  EXPECT_EQ(ReadBoard(kBoardPath).ChildrenCount(), 1u);
}

}  // namespace
}  // namespace leaderboardscreentest
