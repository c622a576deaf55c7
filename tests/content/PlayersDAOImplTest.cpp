/*
 * Checks how player profiles are changed, saved to players.json and loaded again. A store loads
 * the file when it is constructed, so the tests either change the fixture's store and open a
 * second one to see what reached the disk, or write a file first and then open a store on it. The
 * later tests cover damaged input: numbers out of range are corrected, text that cannot be parsed
 * is moved aside, and a file that cannot be read is left as it is. The captured log is shared by
 * all stores in a test, so it is cleared where messages are counted for one of them.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "content/ContentJson.h"
#include "content/PlayersDAOImpl.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

// googletest builds a new fixture object for each test, so profiles and log lines do not pass from
// one test to the next.
class PlayerStoreTest : public ::testing::Test {
 protected:
  PlayerStoreTest() { engine::Log::SetStderrEnabled(false); }
  ~PlayerStoreTest() override { engine::Log::SetStderrEnabled(true); }

  // The profile as a freshly opened store reads it back from the file.
  Player Reloaded(const std::string& name) {
    PlayersDAOImpl reopened;
    const Player* player = reopened.getPlayer(name);
    return player ? *player : Player("<none>", Player::Level::BEGINNER, "");
  }

  // The order of these members matters: they are built from top to bottom and destroyed in
  // reverse. The folders must exist before the store opens its file, and the capture must be in
  // place before the store logs, until after the store is gone.
  content_test::ContentFolders folders;
  engine::ScopedLogCapture log;
  PlayersDAOImpl store;
};

TEST_F(PlayerStoreTest, AnAddedPlayerReloadsFreshWithItsPictureAndLevel) {
  Player given("Asha", Player::Level::MEDIUM, "https://example.org/asha.png");
  given.mGoldCoins = 50;  // not carried over: a new profile starts fresh
  given.mQuestionsShown = {1, 2};
  // Only the name, level and picture are taken from the player passed in; the 50 coins and the
  // questions 1 and 2 must not show up in the reloaded profile.
  EXPECT_TRUE(store.addPlayer(given));
  const Player back = Reloaded("Asha");
  EXPECT_EQ(back.mName, "Asha");
  EXPECT_EQ(back.mLevel, Player::Level::MEDIUM);
  EXPECT_EQ(back.mPhoto_url, "https://example.org/asha.png");
  EXPECT_EQ(back.mGoldCoins, 0);
  // One sum is enough for the three counters, since loading raises negative counts to 0 and they
  // cannot cancel each other out.
  EXPECT_EQ(back.mGem1Count + back.mGem2Count + back.mGem3Count, 0);
  EXPECT_TRUE(back.mQuestionsShown.empty());
  EXPECT_TRUE(log.HasLine("PlayerDAOImpl:addPlayer() called:Player"));
}

TEST_F(PlayerStoreTest, TheFileIsCompactWithTheMembersInOrderAndNoProgress) {
  store.addPlayer(Player("Asha", Player::Level::EXPERT, "p"));
  store.setQuestionShown("Asha", 466);
  // Fixes the exact bytes, with the level written as its number (EXPERT is 2). A plain
  // nlohmann::json object would sort its keys and put mGem1Count ahead of mName, so the writer has
  // to keep this order itself. Adding or moving a member changes this string.
  EXPECT_EQ(folders.ReadDataFile("players.json"),
            R"({"mAllPlayersList":[{"mName":"Asha","mHighScore":0,"mGoldCoins":0,"mGem1Count":0,"mGem2Count":0,)"
            R"("mGem3Count":0,"mLevel":2,"mPhoto_url":"p","mQuestionsShown":[466]}]})");
}

TEST_F(PlayerStoreTest, CoinRules) {
  struct Case {
    const char* operation;
    int coinsBefore;
    int count;
    bool result;
    int coinsAfter;
  };
  // "set" only raises: 4 against 10 leaves 10 and still returns true, while 25 replaces it.
  // "deduct" stops at 0, so 3 less 5 gives 0 with true, and it returns false only when there was
  // nothing to take. 999999950 plus 100 would be 1000000050, which is cut to MAX_COUNT.
  const std::vector<Case> cases = {
      {"add", 3, 4, true, 7},
      {"set", 10, 4, true, 10},
      {"set", 10, 25, true, 25},
      {"deduct", 3, 5, true, 0},
      {"deduct", 0, 5, false, 0},
      {"deduct", 9, 2, true, 7},
      {"deduct", 9, 9, true, 0},
      {"add", 999999950, 100, true, Player::MAX_COUNT},
      {"set", 10, 2147483647, true, Player::MAX_COUNT},
  };
  store.addPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.count) + " to " + std::to_string(c.coinsBefore));
    // getPlayer points into the store's own list, so this assignment skips the coin rules and does
    // not reach the file. SaveData writes it, which makes fileBefore the true state before the
    // operation.
    store.getPlayer("Asha")->mGoldCoins = c.coinsBefore;
    store.SaveData();
    const std::string fileBefore = folders.ReadDataFile("players.json");
    const std::string op = c.operation;
    // An operation word other than "add" or "set" runs the deduction, so a new kind of row needs
    // its own branch here.
    const bool result = op == "add"   ? store.AddGoldCoinToPlayer("Asha", c.count)
                        : op == "set" ? store.SetGoldCoinCountOfPlayer("Asha", c.count)
                                      : store.DeductGoldCoinToPlayer("Asha", c.count);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(store.GetGoldCoinCountOfPlayer("Asha"), c.coinsAfter);
    EXPECT_EQ(Reloaded("Asha").mGoldCoins, c.coinsAfter);
    // A refused operation must leave the file byte for byte as it was.
    if (!c.result) {
      EXPECT_EQ(folders.ReadDataFile("players.json"), fileBefore);
    }
  }
}

TEST_F(PlayerStoreTest, DeductingTwiceFromThreeCoins) {
  store.addPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  store.AddGoldCoinToPlayer("Asha", 3);
  // True says that some coins were taken, not that the full 5 were there. The second call finds 0
  // coins and returns false.
  EXPECT_TRUE(store.DeductGoldCoinToPlayer("Asha", 5));
  EXPECT_EQ(store.GetGoldCoinCountOfPlayer("Asha"), 0);
  EXPECT_FALSE(store.DeductGoldCoinToPlayer("Asha", 5));
}

TEST_F(PlayerStoreTest, GemRulesPerLevel) {
  store.addPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  EXPECT_TRUE(store.AddGemstoneToPlayer("Asha", Player::Level::BEGINNER));
  // The level chooses the counter: BEGINNER is mGem1Count, MEDIUM mGem2Count and EXPERT
  // mGem3Count. The two gems added here make 2, which the later set lowers to 1, unlike the coin
  // "set", which never lowers.
  EXPECT_TRUE(store.AddGemstoneToPlayer("Asha", Player::Level::EXPERT));
  EXPECT_TRUE(store.AddGemstoneToPlayer("Asha", Player::Level::EXPERT));
  EXPECT_TRUE(store.SetGemStoneCountOfPlayer("Asha", 9, Player::Level::MEDIUM));
  EXPECT_TRUE(store.SetGemStoneCountOfPlayer("Asha", 1, Player::Level::EXPERT));  // plain assignment, may lower
  // The result tells whether the player was found, not whether a counter changed: both calls with
  // an unknown level return true, and the counts stay 1, 9 and 1.
  EXPECT_TRUE(store.AddGemstoneToPlayer("Asha", static_cast<Player::Level>(7)));  // no counter
  EXPECT_TRUE(store.SetGemStoneCountOfPlayer("Asha", 5, static_cast<Player::Level>(-1)));
  const Player back = Reloaded("Asha");
  EXPECT_EQ(back.mGem1Count, 1);
  EXPECT_EQ(back.mGem2Count, 9);
  EXPECT_EQ(back.mGem3Count, 1);
  EXPECT_EQ(store.GetGemstoneCountOfPlayer("Asha", Player::Level::MEDIUM), 9);
  EXPECT_EQ(store.GetGemstoneCountOfPlayer("Asha", static_cast<Player::Level>(3)), 0);
  EXPECT_TRUE(log.HasLine("GetGemstoneCountOfPlayer:Asha:MEDIUM"));
  EXPECT_TRUE(log.HasLine("1:9:1"));
  EXPECT_TRUE(log.HasLine("SetGemStoneCountOfPlayer:Asha:9"));
}

TEST_F(PlayerStoreTest, NamesWithoutAProfileChangeNothing) {
  store.addPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  // setQuestionShown and clearQuestionsShown return nothing to check, so comparing the file with
  // this copy is what shows that they changed nothing for an unknown name.
  const std::string fileBefore = folders.ReadDataFile("players.json");
  EXPECT_FALSE(store.AddGoldCoinToPlayer("asha", 1));  // names are case-sensitive
  EXPECT_FALSE(store.SetGoldCoinCountOfPlayer("Ravi", 1));
  EXPECT_FALSE(store.DeductGoldCoinToPlayer("Ravi", 1));
  EXPECT_FALSE(store.AddGemstoneToPlayer("Ravi", Player::Level::BEGINNER));
  EXPECT_FALSE(store.SetGemStoneCountOfPlayer("Ravi", 1, Player::Level::BEGINNER));
  EXPECT_FALSE(store.SetPlayerLevel(Player::Level::EXPERT, "Ravi"));
  EXPECT_EQ(store.GetGoldCoinCountOfPlayer("Ravi"), 0);
  EXPECT_EQ(store.GetGemstoneCountOfPlayer("Ravi", Player::Level::BEGINNER), 0);
  EXPECT_EQ(store.GetPlayerLevelAsString("Ravi"), "");
  EXPECT_EQ(store.getPlayer("Ravi"), nullptr);
  store.setQuestionShown("Ravi", 3);
  store.clearQuestionsShown("Ravi");
  EXPECT_TRUE(log.HasLine("Player Not Found:Ravi"));
  EXPECT_EQ(folders.ReadDataFile("players.json"), fileBefore);
}

TEST_F(PlayerStoreTest, ShownQuestionsKeepRepeatsUntilCleared) {
  store.addPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  store.setQuestionShown("Asha", 466);
  store.setQuestionShown("Asha", 466);
  store.setQuestionShown("Asha", 501);
  // The list keeps the order in which the questions were shown, and 466 appears twice because it
  // was shown twice.
  EXPECT_EQ(Reloaded("Asha").mQuestionsShown, (std::vector<std::int32_t>{466, 466, 501}));
  EXPECT_TRUE(log.HasLine("setQuestionShown:Asha:466"));
  store.clearQuestionsShown("Asha");
  EXPECT_TRUE(Reloaded("Asha").mQuestionsShown.empty());
  EXPECT_TRUE(log.HasLine("clearQuestionsShown:Asha"));
}

TEST_F(PlayerStoreTest, LevelsAndTheirTranslationKeys) {
  store.addPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  struct Case {
    Player::Level level;
    const char* key;
    Player::Level reloaded;  // a level beyond the three comes back as the nearest
  };
  for (const Case& c : std::vector<Case>{{Player::Level::BEGINNER, "beginner", Player::Level::BEGINNER},
                                         {Player::Level::MEDIUM, "intermediate", Player::Level::MEDIUM},
                                         {Player::Level::EXPERT, "expert", Player::Level::EXPERT},
                                         {static_cast<Player::Level>(5), "", Player::Level::EXPERT}}) {
    EXPECT_TRUE(store.SetPlayerLevel(c.level, "Asha"));
    // The key is read from the live store, where level 5 is kept as it is and has no key. The
    // correction to EXPERT appears only after the trip through the file, so the two checks differ
    // for that row.
    EXPECT_EQ(store.GetPlayerLevelAsString("Asha"), c.key);
    EXPECT_EQ(Reloaded("Asha").mLevel, c.reloaded);
  }
}

TEST_F(PlayerStoreTest, RemovingTakesThatProfileOnly) {
  store.addPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  store.addPlayer(Player("Ravi", Player::Level::BEGINNER, ""));
  const Player outsider("Asha", Player::Level::BEGINNER, "");  // equal, but not in the list
  // removePlayer goes by the address of the list element. Matching by name or by equality would
  // remove the stored Asha here.
  EXPECT_FALSE(store.removePlayer(&outsider));
  EXPECT_FALSE(store.removePlayer(nullptr));
  EXPECT_TRUE(log.HasLine("PlayerDAOImpl:removePlayer() called:"));
  // The pointer handed in refers to the element being removed, so it must not be used after this
  // call.
  EXPECT_TRUE(store.removePlayer(store.getPlayer("Asha")));
  EXPECT_TRUE(log.HasLine("PlayerDAOImpl:removePlayer() called:Player"));
  PlayersDAOImpl reopened;
  ASSERT_EQ(reopened.getAllPlayers().size(), 1u);
  EXPECT_EQ(reopened.getAllPlayers()[0].mName, "Ravi");
  // This empties the second store and the file, but the fixture's store still holds Ravi in
  // memory. A save through it from here on would bring him back, so the check below opens yet
  // another store.
  reopened.removeAllPlayers();
  EXPECT_TRUE(PlayersDAOImpl().getAllPlayers().empty());
  EXPECT_TRUE(log.HasLine("PlayerDAOImpl:removeAllPlayers() called:"));
}

// The file holds every question id each player has seen and grows with
// every round: the log gets its size and counts, never its text.
TEST_F(PlayerStoreTest, LoadingAndSavingLogTheSizeAndCountsNotTheText) {
  const std::string text =
      R"({"mAllPlayersList":[{"mName":"Meera","mGoldCoins":4,"mLevel":1,"mQuestionsShown":[7,8,9]},)"
      R"({"mName":"Ravi","mQuestionsShown":[3]}]})";
  // Has to be written before the store is constructed, as the file is read at that point. The
  // counts expected below come from this text: 3 questions for Meera and 1 for Ravi make 4, and
  // question 11 makes 5.
  folders.WriteDataFile("players.json", text);
  PlayersDAOImpl reopened;
  ASSERT_NE(reopened.getPlayer("Meera"), nullptr);
  EXPECT_EQ(reopened.GetGoldCoinCountOfPlayer("Meera"), 4);
  EXPECT_TRUE(log.HasLine("PlayersDAOImpl:LoadData: data from file: " + std::to_string(text.size()) +
                          " bytes, 2 players, 4 questions shown"));
  reopened.setQuestionShown("Ravi", 11);
  // The size is taken from the saved file, not from the text above: a save writes out members that
  // the text left out, so the two lengths differ.
  const std::string saved = folders.ReadDataFile("players.json");
  EXPECT_TRUE(log.HasLine("PlayerDAOImpl:SaveData() called: " + std::to_string(saved.size()) +
                          " bytes, 2 players, 5 questions shown"));
  // The member names stand in for the file's text: a line that quoted the JSON would contain at
  // least one of them.
  for (const std::string& line : log.sink().Lines()) {
    EXPECT_EQ(line.find("mAllPlayersList"), std::string::npos) << line;
    EXPECT_EQ(line.find("mQuestionsShown"), std::string::npos) << line;
  }
}

// A hand-edited file (or one from another program) with numbers out of
// their range: each is reported and brought into range, and the rest of the
// file is kept as it was.
TEST_F(PlayerStoreTest, OutOfRangeNumbersAreReportedAndClampedKeepingTheRest) {
  struct Case {
    const char* member;
    const char* stored;  // the member's JSON value in the file
    // A pointer to member, so that one table can name a different field in each row; it is read
    // with asha->*c.field.
    std::int32_t Player::*field;
    std::int32_t loaded;
  };
  // Each row strains a different step of reading a number. 2147483647 fits 32 bits but is above
  // MAX_COUNT, and 99999999999 needs 64 bits. 18446744073709551615 is the largest unsigned 64-bit
  // value and would turn into -1 if cast to signed. 1e12 is a floating-point number, and 1e999 is
  // too large even for a double. Whatever the notation, too high becomes MAX_COUNT and negative
  // becomes 0.
  const std::vector<Case> cases = {
      {"mGoldCoins", "2147483647", &Player::mGoldCoins, Player::MAX_COUNT},
      {"mGoldCoins", "99999999999", &Player::mGoldCoins, Player::MAX_COUNT},
      {"mGoldCoins", "18446744073709551615", &Player::mGoldCoins, Player::MAX_COUNT},
      {"mGoldCoins", "-5", &Player::mGoldCoins, 0},
      {"mGoldCoins", "1e12", &Player::mGoldCoins, Player::MAX_COUNT},
      {"mGoldCoins", "1e999", &Player::mGoldCoins, Player::MAX_COUNT},
      {"mGem1Count", "-1e999", &Player::mGem1Count, 0},
      {"mGem1Count", "-2147483648", &Player::mGem1Count, 0},
      {"mGem2Count", "1000000000", &Player::mGem2Count, Player::MAX_COUNT},
      {"mGem3Count", "-99999999999", &Player::mGem3Count, 0},
      {"mHighScore", "5000000000", &Player::mHighScore, Player::MAX_COUNT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.stored);
    nlohmann::json stored = nlohmann::json::parse(
        R"({"mName":"Asha","mGoldCoins":7,"mGem1Count":5,"mGem2Count":4,"mGem3Count":3,"mLevel":1,)"
        R"("mPhoto_url":"p","mQuestionsShown":[1,2]})");
    stored[c.member] = "@";  // the stored number goes in as text: 1e999 is no JSON value
    // The braces make an object whose one member is an array of two profiles. Ravi comes first
    // with valid numbers and serves as the control: his coins must stay 3 and his name must not
    // appear in the log.
    const nlohmann::json document = {{"mAllPlayersList", {{{"mName", "Ravi"}, {"mGoldCoins", 3}}, stored}}};
    std::string text = document.dump();
    // Replaces the three characters "@", quotes included, so the number stands bare in the file as
    // a JSON number and not as a string.
    text.replace(text.find("\"@\""), 3, c.stored);
    folders.WriteDataFile("players.json", text);
    // Each case must count its own correction only, not those of the rows before it.
    log.sink().Clear();
    PlayersDAOImpl reopened;
    const Player* asha = reopened.getPlayer("Asha");
    ASSERT_NE(asha, nullptr);
    EXPECT_EQ(asha->*c.field, c.loaded);
    Player expected("Asha", Player::Level::MEDIUM, "p");
    expected.mGoldCoins = 7;
    expected.mGem1Count = 5;
    expected.mGem2Count = 4;
    expected.mGem3Count = 3;
    // The expected profile starts from the stored values and differs in the one field under test,
    // so a correction that spilled into a neighbouring field would show below.
    expected.*c.field = c.loaded;
    EXPECT_EQ(asha->mGoldCoins, expected.mGoldCoins);
    EXPECT_EQ(asha->mGem1Count, expected.mGem1Count);
    EXPECT_EQ(asha->mGem2Count, expected.mGem2Count);
    EXPECT_EQ(asha->mGem3Count, expected.mGem3Count);
    EXPECT_EQ(asha->mHighScore, expected.mHighScore);
    EXPECT_EQ(asha->mLevel, Player::Level::MEDIUM);
    EXPECT_EQ(asha->mQuestionsShown, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(reopened.GetGoldCoinCountOfPlayer("Ravi"), 3);
    // Exactly one message for the player and member; reporting the same number twice fails as
    // well.
    EXPECT_EQ(log.sink().CountContaining(std::string("\"Asha\": ") + c.member + " "), 1);
    EXPECT_FALSE(log.Contains("\"Ravi\""));
    EXPECT_TRUE(folders.DataFileExists("players.json"));  // not moved aside: it was readable
    // The next answer's pay cannot overflow.
    EXPECT_TRUE(reopened.AddGoldCoinToPlayer("Asha", 3));
    EXPECT_LE(reopened.GetGoldCoinCountOfPlayer("Asha"), Player::MAX_COUNT);
  }
}

// What the store writes after bringing a file into range reads back with no
// correction at all, and unchanged.
TEST_F(PlayerStoreTest, AClampedFileWrittenAgainNeedsNoMoreCorrection) {
  // Between them the rows mix faults in one file: a level too high and one too low, counts beyond
  // both ends, a profile without a name, and 4294967296, which is 2 to the power of 32 and so too
  // wide for a question id.
  const std::vector<std::string> wild = {
      R"({"mAllPlayersList":[{"mName":"Asha","mLevel":99,"mGoldCoins":2147483647,"mGem2Count":-4}]})",
      R"({"mAllPlayersList":[{"mName":"Ravi","mHighScore":1e999,"mQuestionsShown":[1,4294967296,2]}]})",
      R"({"mAllPlayersList":[{"mGem3Count":18446744073709551615},{"mName":"Meera","mLevel":-7}]})",
  };
  for (const std::string& text : wild) {
    SCOPED_TRACE(text);
    std::vector<std::string> changes;
    const std::string written = ContentJson::Write(PlayersDAOImpl::ParsePlayersFile(text, changes));
    EXPECT_FALSE(changes.empty());
    // A separate list, because the second pass must report nothing while the first must report
    // something. Comparing the two written texts shows that one round of correction is enough.
    std::vector<std::string> again;
    EXPECT_EQ(ContentJson::Write(PlayersDAOImpl::ParsePlayersFile(written, again)), written);
    EXPECT_TRUE(again.empty()) << testing::PrintToString(again);
  }
}

TEST_F(PlayerStoreTest, ALevelOutOfRangeBecomesTheNearestLevel) {
  const struct {
    const char* stored;
    Player::Level loaded;
  } cases[] = {{"99", Player::Level::EXPERT},
               {"3", Player::Level::EXPERT},
               {"-1", Player::Level::BEGINNER},
               {"2", Player::Level::EXPERT},
               {"0", Player::Level::BEGINNER}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    folders.WriteDataFile(
        "players.json",
        std::string(R"({"mAllPlayersList":[{"mName":"Asha","mGoldCoins":7,"mLevel":)") + c.stored + "}]}");
    log.sink().Clear();
    PlayersDAOImpl reopened;
    ASSERT_NE(reopened.getPlayer("Asha"), nullptr);
    EXPECT_EQ(reopened.getPlayer("Asha")->mLevel, c.loaded);
    EXPECT_EQ(reopened.GetGoldCoinCountOfPlayer("Asha"), 7);
    // A message is expected only when the number changed. "2" loads as level 2 and stays silent,
    // while "3" also loads as 2 and must be reported.
    const bool clamped = std::to_string(static_cast<int>(c.loaded)) != c.stored;
    EXPECT_EQ(log.Contains("\"Asha\": mLevel " + std::string(c.stored) + " is out of range"), clamped);
  }
}

TEST_F(PlayerStoreTest, QuestionIdsBeyondThirtyTwoBitsAreDroppedAndTheOthersKept) {
  folders.WriteDataFile("players.json",
                        R"({"mAllPlayersList":[{"mName":"Asha","mQuestionsShown":[4,99999999999,-7,5]}]})");
  PlayersDAOImpl reopened;
  ASSERT_NE(reopened.getPlayer("Asha"), nullptr);
  // An id that does not fit is dropped rather than clamped, since a clamped value would be the id
  // of another question. Only the width is checked, so -7 stays, and the order of the rest is
  // kept.
  EXPECT_EQ(reopened.getPlayer("Asha")->mQuestionsShown, (std::vector<std::int32_t>{4, -7, 5}));
  EXPECT_TRUE(log.Contains("\"Asha\": 1 question ids out of range"));
}

// A file that is there but cannot be read may hold every profile: it is
// never written over, the store plays on from memory, and a later start
// without the fault finds the profiles again.
TEST_F(PlayerStoreTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string original =
      R"({"mAllPlayersList":[{"mName":"Asha","mGoldCoins":40,"mGem1Count":7,"mGem2Count":5,"mGem3Count":3}]})";
  folders.WriteDataFile("players.json", original);
  {
    // Reads of this path fail with EIO until the block ends. The store is declared after the fault
    // and so is destroyed before it, which keeps the fault in force for the store's whole life.
    const engine::AtomicFile::ScopedReadFault fault(folders.data() / "players.json", EIO);
    log.sink().Clear();
    PlayersDAOImpl faulty;
    EXPECT_TRUE(faulty.getAllPlayers().empty());
    // One entry has to meet all three conditions: error level, the file's name and the system's
    // text for the cause.
    bool saidSo = false;
    for (const auto& e : log.sink().Entries())
      saidSo |= e.level == engine::LogLevel::Error && e.line.find("players.json") != std::string::npos &&
                e.line.find(std::strerror(EIO)) != std::string::npos;
    EXPECT_TRUE(saidSo);
    // Play goes on in memory.
    EXPECT_TRUE(faulty.addPlayer(Player("Anonymous", Player::Level::BEGINNER, "")));
    EXPECT_TRUE(faulty.AddGoldCoinToPlayer("Anonymous", 3));
    EXPECT_TRUE(faulty.AddGemstoneToPlayer("Anonymous", Player::Level::BEGINNER));
    EXPECT_EQ(faulty.GetGoldCoinCountOfPlayer("Anonymous"), 3);
    // Three changes were made above, yet the notice appears once.
    EXPECT_EQ(log.sink().CountContaining("changes are kept in memory only"), 1);
  }
  // Read after the block, when the fault is lifted. The bytes must match the original, and the
  // store opened next must not know Anonymous, who lived only in the memory of the faulty store.
  EXPECT_EQ(folders.ReadDataFile("players.json"), original);
  PlayersDAOImpl later;
  ASSERT_NE(later.getPlayer("Asha"), nullptr);
  EXPECT_EQ(later.GetGemstoneCountOfPlayer("Asha", Player::Level::MEDIUM), 5);
  EXPECT_EQ(later.getPlayer("Anonymous"), nullptr);
}

TEST_F(PlayerStoreTest, AFolderInPlaceOfTheFileIsReportedAndLeftAlone) {
  // Makes players.json itself a folder and puts another inside it, so that removing or replacing
  // it would be noticed. The fixture's store was opened before this, hence the second store.
  std::filesystem::create_directories(folders.data() / "players.json" / "inside");
  log.sink().Clear();
  PlayersDAOImpl store2;
  EXPECT_TRUE(log.Contains("players.json is there but cannot be read (it is a folder)"));
  EXPECT_TRUE(store2.addPlayer(Player("Asha", Player::Level::BEGINNER, "")));
  EXPECT_TRUE(store2.AddGoldCoinToPlayer("Asha", 2));
  EXPECT_EQ(store2.GetGoldCoinCountOfPlayer("Asha"), 2);
  EXPECT_TRUE(std::filesystem::is_directory(folders.data() / "players.json" / "inside"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folders.data()))
    names.push_back(entry.path().filename().string());
  // The folder is the only entry, so it was neither renamed to a copy nor joined by a temporary
  // file.
  EXPECT_EQ(names, std::vector<std::string>{"players.json"});
  // The fault is said once, not at every save.
  EXPECT_EQ(log.sink().CountContaining("changes are kept in memory only"), 1);
}

TEST_F(PlayerStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  // Four ways to be unreadable: text that breaks off, text that is no JSON, valid JSON with a
  // number where the name belongs, and valid JSON with an array at the top. A wrong type rejects
  // the whole file, whereas a number out of range is corrected in place.
  const std::vector<std::string> unreadable = {R"({"mAllPlayersList":[{"mName":"Meera",)", "not json at all",
                                               R"({"mAllPlayersList":[{"mName":7}]})", R"([1,2,3])"};
  for (const std::string& text : unreadable) {
    SCOPED_TRACE(text);
    // rfind with position 0 tests for "starts with". This clears the file and the copy left by the
    // previous case, so that exactly one copy can be expected below.
    for (const auto& entry : std::filesystem::directory_iterator(folders.data()))
      if (entry.path().filename().string().rfind("players.json", 0) == 0) std::filesystem::remove(entry.path());
    folders.WriteDataFile("players.json", text);
    PlayersDAOImpl reopened;
    EXPECT_TRUE(reopened.getAllPlayers().empty());
    EXPECT_FALSE(folders.DataFileExists("players.json"));
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folders.data()))
      if (entry.path().filename().string().rfind("players.json.unreadable-", 0) == 0)
        copies.push_back(entry.path().filename().string());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(folders.ReadDataFile(copies[0]), text);  // nothing is lost
    bool loggedAsError = false;
    // The message must name the copy, so that a user can find the old profiles from the log.
    for (const auto& e : log.sink().Entries())
      loggedAsError |= e.level == engine::LogLevel::Error && e.line.find(copies[0]) != std::string::npos;
    EXPECT_TRUE(loggedAsError);
    // The next save starts a fresh file beside the copy.
    reopened.addPlayer(Player("Asha", Player::Level::BEGINNER, ""));
    // A newly opened store finds just the profile added after the move, so the text set aside is
    // not read back in.
    EXPECT_EQ(PlayersDAOImpl().getAllPlayers().size(), 1u);
    EXPECT_EQ(folders.ReadDataFile(copies[0]), text);
  }
}

TEST_F(PlayerStoreTest, SavesLeaveNoTemporaryFiles) {
  store.addPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  // With the profile added above this makes six saves in a row, each of which could leave
  // something behind in the folder.
  for (int i = 0; i < 5; ++i) store.AddGoldCoinToPlayer("Asha", 1);
  engine::AtomicFile::WaitForWrites();  // the store writer may still be at the last one
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folders.data()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"players.json"});
}

}  // namespace
