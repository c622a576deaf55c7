/*
 * Seeds the leaderboard of a real database object and reads it back through the same kind of query
 * a client would make. The fixture points the data folder at a temporary directory before creating
 * the database, so the order in SetUp matters. Each test seeds through app::SeedLeaderboard, then
 * Board() waits for the asynchronous answer and turns the children into UserScore values to
 * compare.
 */
#include "app/LeaderboardSeed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <thread>

#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/EngineFixture.h"
#include "engine/MainThreadDispatcher.h"
#include "services/firebase/database/DatabaseReference.h"
#include "services/firebase/database/Query.h"
#include "services/firebase/database/RealtimeDatabase.h"
#include "services/firebase/database/RealtimeDatabaseSettings.h"
#include "shell/leaderboard/UserScore.h"

class LeaderboardSeedTest : public EngineTest {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("trivora-seed-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder);
    engine::DataFolder::SetOverride(folder);
    services::DefineRealtimeDatabaseSettings(config);
    database = services::CreateRealtimeDatabase(config);
  }
  void TearDown() override {
    // The database is destroyed while the folder override still holds, before the engine is torn
    // down and the directory is deleted.
    database.reset();
    EngineTest::TearDown();
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(folder);
  }
  // Every record on the board that the game would accept.
  std::vector<UserScore> Board() {
    std::optional<services::TaskResult<services::DataSnapshot>> answer;
    database->GetReference("all_scores").OrderByChild("score").GetValueAsync([&](const auto& r) { answer = r; });
    // No frames run here, so the loop itself runs the queued main-thread work while it waits. It
    // gives up after 5000 rounds of at least 1 ms, about five seconds.
    for (int i = 0; i < 5000 && !answer; ++i) {
      engine::MainThreadDispatcher::Instance().RunPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<UserScore> scores;
    // A timeout or a failed query gives an empty board, which the size assertion in the test then
    // reports.
    if (!answer || !answer->IsCompleted()) return scores;
    for (const auto& child : answer->value.Children())
      if (auto score = UserScore::CreateScoreFromRecord(child)) scores.push_back(*score);
    return scores;
  }
  std::filesystem::path folder;
  engine::Config config;
  std::unique_ptr<services::RealtimeDatabase> database;
};

TEST_F(LeaderboardSeedTest, SeededPlayersAreValidRecordsAndSeedingAgainReplacesThem) {
  EXPECT_EQ(app::SeedLeaderboard(*database, 12), 12);
  // The second seeding must overwrite the first: the board below holds 12 records, where adding
  // would have made 24.
  EXPECT_EQ(app::SeedLeaderboard(*database, 12), 12);
  const auto board = Board();
  ASSERT_EQ(board.size(), 12u);
  for (size_t i = 1; i < board.size(); ++i) EXPECT_LE(board[i - 1].Score, board[i].Score);
  EXPECT_EQ(board.back().UserID, "demo-player-1");  // the first player leads
}
