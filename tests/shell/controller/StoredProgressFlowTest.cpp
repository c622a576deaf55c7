// What the player has earned survives damage to the files of the data
// folder, on the real game started again and again on one folder: a lost
// settings.json never resets gems, a lost or damaged players.json never
// locks the quiz (the profile is made again and restored from the board),
// files that cannot be read are never written over, and what a killed write
// left behind is cleared at start.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/Model.h"
#include "engine/AtomicFile.h"
#include "engine/Settings.h"
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"
#include "shell/leaderboard_screen/LeaderboardScreenFixture.h"

namespace {

using leaderboardscreentest::LeaderboardScreenTest;
using leaderboardscreentest::StoredRecord;

struct Progress {
  int coins;
  int gem1, gem2, gem3;
  bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
  return out << p.coins << " coins, gems " << p.gem1 << "/" << p.gem2 << "/" << p.gem3;
}

class StoredProgressFlowTest : public LeaderboardScreenTest {
 protected:
  Progress AnonymousProgress() const {
    const Player* player = Hub().model()->getPlayer(GameController::ANONYMOUS);
    if (!player) return {-1, -1, -1, -1};
    return {player->mGoldCoins, player->mGem1Count, player->mGem2Count, player->mGem3Count};
  }
  void GiveAnonymous(const Progress& p) {
    Model& model = *Hub().model();
    model.SetGoldCoinCountOfPlayer(GameController::ANONYMOUS, p.coins);
    model.SetGemStoneCountOfPlayer(GameController::ANONYMOUS, p.gem1, Player::Level::BEGINNER);
    model.SetGemStoneCountOfPlayer(GameController::ANONYMOUS, p.gem2, Player::Level::MEDIUM);
    model.SetGemStoneCountOfPlayer(GameController::ANONYMOUS, p.gem3, Player::Level::EXPERT);
  }
  // A later start on the same device, skipping the sign-in as the player
  // does, until the stored score has answered.
  void StartAgainAndSkip() {
    StartGame();
    log.sink().Clear();
    Click("SkipButton");
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    ASSERT_TRUE(RunUntil([this] { return log.Contains("UserScoreRetrievedCallback:"); }));
  }
  void OpenTheQuiz() {
    Click("PlayQuizButton", 70);
    ASSERT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
    Click("PlayButton", 2);
    EXPECT_EQ(Hub().currentWindow(), Windows::GAME_SCREEN);
    EXPECT_TRUE(Hub().isRoundActive);
    EXPECT_FALSE(log.Contains("no profile named"));
  }
  std::string FileText(const std::string& name) const {
    std::ifstream in(mData / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream(mData / name, std::ios::binary) << text;
  }
};

TEST_F(StoredProgressFlowTest, ALostSettingsFileNeverResetsAnExistingPlayersGems) {
  StartSignedIn();
  const std::string userId = UserId();
  GiveAnonymous({40, 7, 5, 3});
  StopGame();
  std::filesystem::remove(mData / engine::Settings::kFileName);

  StartAgainAndSkip();
  EXPECT_EQ(UserId(), userId);
  EXPECT_TRUE(log.Contains("UserScoreRetrievedCallback:No scores for User"));
  EXPECT_EQ(AnonymousProgress(), (Progress{40, 7, 5, 3}));
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, 0), 1);
  Click("PlayQuizButton", 70);
  EXPECT_EQ(TextAt("Canvas/MainMenuUIPanel/Gem1ScoreText").text(), "7");
  EXPECT_EQ(TextAt("Canvas/MainMenuUIPanel/Gem3ScoreText").text(), "3");
}

// An already signed-in start whose players.json is gone or damaged: the
// profile is made again, and the quiz opens on this start and every later one.
TEST_F(StoredProgressFlowTest, ALostOrDamagedPlayersFileNeverLocksTheQuiz) {
  const struct {
    const char* name;
    const char* text;  // null: no file at all
  } cases[] = {
      {"no file", nullptr},
      {"cut short", R"({"mAllPlayersList":[{"mName":"Anonym)"},
      {"not a players document", "[1, 2, 3]"},
      {"another player only", R"({"mAllPlayersList":[{"mName":"Ravi","mGoldCoins":9}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StopGame();
    std::filesystem::remove_all(mData);
    StartSignedIn();
    StopGame();
    std::filesystem::remove(mData / "players.json");
    if (c.text) WriteFile("players.json", c.text);

    StartAgainAndSkip();
    EXPECT_TRUE(log.Contains("the signed-in player has no profile on this device; making a new one"));
    ASSERT_NE(Hub().model()->getPlayer(GameController::ANONYMOUS), nullptr);
    OpenTheQuiz();
    StartAgainAndSkip();
    EXPECT_FALSE(log.Contains("making a new one"));
    OpenTheQuiz();
  }
}

TEST_F(StoredProgressFlowTest, TheProfileMadeAgainIsRestoredFromTheBoardRecord) {
  StartSignedIn();
  WriteRecord(StoredRecord{UserId(), "Anonymous", 120, 4, 2, 1});
  StopGame();
  std::filesystem::remove(mData / "players.json");

  StartAgainAndSkip();
  ASSERT_TRUE(RunUntil([this] { return log.Contains("UserScoreRetrievedCallback:Anonymous:mFirebaseUser.UserId:"); }));
  EXPECT_EQ(AnonymousProgress(), (Progress{120, 4, 2, 1}));
  OpenTheQuiz();
}

// A failing disk at start: players.json, settings.json and the account file
// are there but cannot be read. The game plays on from memory and writes
// over none of them; the next start, with the disk well, has everything.
TEST_F(StoredProgressFlowTest, FilesThatCannotBeReadAreNeverWrittenOverAndComeBackLater) {
  StartSignedIn();
  const std::string userId = UserId();
  GiveAnonymous({40, 7, 5, 3});
  StopGame();
  const std::vector<std::string> files = {"players.json", engine::Settings::kFileName,
                                          services::EmbeddedFirebaseAuth::kFileName};
  std::vector<std::string> before;
  for (const std::string& name : files) before.push_back(FileText(name));

  {
    std::vector<std::unique_ptr<engine::AtomicFile::ScopedReadFault>> faults;
    for (const std::string& name : files)
      faults.push_back(std::make_unique<engine::AtomicFile::ScopedReadFault>(mData / name, EIO));
    StartGame();
    for (const std::string& name : files) EXPECT_TRUE(log.Contains(name + " is there but cannot be read")) << name;
    log.sink().Clear();
    Click("SkipButton");
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    ASSERT_TRUE(RunUntil([this] { return log.Contains("UserScoreRetrievedCallback:"); }));
    OpenTheQuiz();
    StopGame();
  }
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(FileText(files[i]), before[i]) << files[i];

  StartAgainAndSkip();
  EXPECT_EQ(UserId(), userId);
  EXPECT_EQ(AnonymousProgress(), (Progress{40, 7, 5, 3}));
}

TEST_F(StoredProgressFlowTest, WhatAKilledWriteLeftBehindIsClearedAtStart) {
  StartSignedIn();
  GiveAnonymous({40, 7, 5, 3});
  StopGame();
  const std::vector<std::string> leftovers = {"players.json.tmp-Ab12Cd", "settings.json.tmp-x9Y8z7",
                                              "auth_accounts.json.tmp-000aaa"};
  for (const std::string& name : leftovers) WriteFile(name, "{\"mAllPlayersList\":[{\"mName\":\"Anon");

  log.sink().Clear();
  StartGame();
  for (const std::string& name : leftovers) {
    EXPECT_FALSE(std::filesystem::exists(mData / name)) << name;
    EXPECT_TRUE(log.Contains("removed " + name)) << name;
  }
  EXPECT_EQ(AnonymousProgress(), (Progress{40, 7, 5, 3}));
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, 0), 1);
}

}  // namespace
