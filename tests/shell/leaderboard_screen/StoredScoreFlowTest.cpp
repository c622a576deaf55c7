// Signing in again brings the player's stored leaderboard record back: the
// coins become the larger of the local and the stored count, the gems the
// stored ones, and the main menu shows the record. At the first
// reconciliation on a device a new player without a record (or with a
// record without coins) starts with two beginner gems.

#include <array>
#include <optional>
#include <ostream>

#include "LeaderboardScreenFixture.h"
#include "content/Model.h"
#include "engine/Settings.h"

namespace leaderboardscreentest {
namespace {

constexpr const char* kMenu = "Canvas/MainMenuUIPanel/";

struct Counts {
  int coins;
  std::array<int, 3> gems;  // BEGINNER, MEDIUM, EXPERT
};

struct StoredScoreCase {
  const char* name;
  std::optional<StoredRecord> record;  // its user id is filled in with the player's
  int firstSigninBefore;
  Counts local;
  Counts expected;
  int firstSigninAfter;
  // The main menu's score and gem texts; none: as the fresh menu showed them.
  std::optional<std::array<std::string, 4>> menu;
};

// gtest names a failing case by its name, not by its bytes.
void PrintTo(const StoredScoreCase& c, std::ostream* out) { *out << c.name; }

const StoredScoreCase kCases[] = {
    {"FirstSigninWithoutARecordGivesAFreshProfileTwoBeginnerGems",
     std::nullopt,
     0,
     {0, {0, 0, 0}},
     {0, {2, 0, 0}},
     1,
     std::array<std::string, 4>{"0", "2", "0", "0"}},
    // The flag is lost with settings.json; a profile already played on keeps its gems.
    {"FirstSigninWithoutARecordKeepsAPlayedProfilesGems",
     std::nullopt,
     0,
     {9, {0, 3, 1}},
     {9, {0, 3, 1}},
     1,
     std::nullopt},
    {"ALaterSigninWithoutARecordChangesNothing", std::nullopt, 1, {9, {0, 3, 1}}, {9, {0, 3, 1}}, 1, std::nullopt},
    {"FirstSigninWithARecordWithoutCoinsKeepsItsOtherGems",
     StoredRecord{"", "Asha", 0, 7, 4, 1},
     0,
     {0, {0, 0, 0}},
     {0, {2, 4, 1}},
     1,
     std::array<std::string, 4>{"0", "2", "4", "1"}},
    {"ARecordWithMoreCoinsRestoresThem",
     StoredRecord{"", "Asha", 120, 4, 2, 1},
     0,
     {5, {0, 0, 0}},
     {120, {4, 2, 1}},
     0,
     std::array<std::string, 4>{"120", "4", "2", "1"}},
    {"ARecordWithFewerCoinsKeepsTheLocalOnesAndShowsTheRecord",
     StoredRecord{"", "Asha", 30, 3, 1, 2},
     1,
     {50, {0, 0, 0}},
     {50, {3, 1, 2}},
     1,
     std::array<std::string, 4>{"30", "3", "1", "2"}},
};

class StoredScoreTest : public LeaderboardScreenTest, public ::testing::WithParamInterface<StoredScoreCase> {
 protected:
  Counts PlayerCounts() const {
    const Player* player = Hub().model()->getPlayer(GameController::ANONYMOUS);
    return {Hub().model()->GetGoldCoinCountOfPlayer(GameController::ANONYMOUS),
            {player->mGem1Count, player->mGem2Count, player->mGem3Count}};
  }
  std::array<std::string, 4> MenuTexts() const {
    return {TextAt(std::string(kMenu) + "PlayerScoreText").text(), TextAt(std::string(kMenu) + "Gem1ScoreText").text(),
            TextAt(std::string(kMenu) + "Gem2ScoreText").text(), TextAt(std::string(kMenu) + "Gem3ScoreText").text()};
  }
};

TEST_F(LeaderboardScreenTest, TheFirstSigninOnAFreshDeviceGivesTwoBeginnerGemsOnce) {
  StartSignedIn();
  EXPECT_TRUE(log.HasLine("UserScoreRetrievedCallback:No scores for User " + UserId()));
  const Player* player = Hub().model()->getPlayer(GameController::ANONYMOUS);
  EXPECT_EQ(player->mGem1Count, 2);
  EXPECT_EQ(player->mGem2Count, 0);
  EXPECT_EQ(player->mGem3Count, 0);
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, -1), 1);
  EXPECT_EQ(TextAt(std::string(kMenu) + "Gem1ScoreText").text(), "2");
}

TEST_P(StoredScoreTest, TheSecondSigninReconcilesWithTheStoredRecord) {
  const StoredScoreCase& c = GetParam();
  StartSignedIn();  // the device's first sign-in, which makes the cloud account
  const std::string userId = UserId();
  Model& model = *Hub().model();
  model.SetGoldCoinCountOfPlayer(GameController::ANONYMOUS, c.local.coins);
  for (int level = 0; level < 3; ++level)
    model.SetGemStoneCountOfPlayer(GameController::ANONYMOUS, c.local.gems[level], static_cast<Player::Level>(level));
  if (c.record) {
    StoredRecord record = *c.record;
    record.userId = userId;
    WriteRecord(record);
  }
  engine::Settings::Shared().SetInt(GameController::FIRST_SIGNIN, c.firstSigninBefore);

  StartGame();
  const std::array<std::string, 4> freshMenu = MenuTexts();
  log.sink().Clear();
  Click("SkipButton");
  ASSERT_TRUE(RunUntil([this] { return log.Contains("UserScoreRetrievedCallback:"); }));
  ASSERT_EQ(UserId(), userId);
  if (c.record) {
    EXPECT_TRUE(log.HasLine("UserScoreRetrievedCallback:Asha:mFirebaseUser.UserId:" + userId));
  }

  const Counts counts = PlayerCounts();
  EXPECT_EQ(counts.coins, c.expected.coins);
  EXPECT_EQ(counts.gems, c.expected.gems);
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, -1), c.firstSigninAfter);
  EXPECT_EQ(MenuTexts(), c.menu.value_or(freshMenu));
}

INSTANTIATE_TEST_SUITE_P(Reconciliation, StoredScoreTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StoredScoreCase>& info) { return info.param.name; });

}  // namespace
}  // namespace leaderboardscreentest
