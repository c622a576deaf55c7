// The check of a player's data folder that the autoplay and the kill test
// run: each kind of damage a crash can leave is reported, and what a crash
// may leave behind safely is not.

#include "app/autoplay/DataFolderCheck.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/autoplay/Progress.h"

namespace {

// Each test builds a data folder by hand, with sound or damaged files, and asks DataFolderCheck
// for its list of faults. An empty list means that the folder is sound.
class DataFolderCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mFolder = std::filesystem::temp_directory_path() /
              ("trivora-folder-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(mFolder);
    std::filesystem::create_directories(mFolder);
  }
  void TearDown() override { std::filesystem::remove_all(mFolder); }

  void WriteFile(const std::string& name, const std::string& text) {
    // Binary mode keeps line feeds and cut-off bytes exactly as given, on which the log cases
    // depend.
    std::ofstream(mFolder / name, std::ios::binary) << text;
  }
  void WriteDatabase(const std::string& name) {
    sqlite3* db = nullptr;
    // A failed assertion here leaves only this helper; the calling test is marked as failed but
    // goes on.
    ASSERT_EQ(sqlite3_open((mFolder / name).string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE node (path TEXT PRIMARY KEY, value TEXT);"
                           "INSERT INTO node VALUES ('all_scores/a', '12'), ('all_scores/b', '7');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  // The default argument is a check that tolerates no log lines.
  std::vector<std::string> Faults(const app::DataFolderCheck& check = {}) const { return check.Faults(mFolder); }

  std::filesystem::path mFolder;
};

// One file with its content and the result expected from it. The name becomes part of the test's
// name, so it may hold only letters and digits.
struct FolderCase {
  const char* name;
  const char* file;
  const char* text;
  const char* fault;  // a part of the one fault reported; "" for none
};

class DataFolderFilesTest : public DataFolderCheckTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(DataFolderFilesTest, ReportsOnlyRealDamage) {
  const FolderCase& c = GetParam();
  // A sound file is there in every case, so a fault must come from the case's own file. The case
  // that names players.json itself overwrites this one.
  WriteFile("players.json", R"({"mPlayers":[{"mName":"Anonymous","mGoldCoins":4}]})");
  WriteFile(c.file, c.text);
  const std::vector<std::string> faults = Faults();
  if (std::string(c.fault).empty()) {
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.front();
  } else {
    // Exactly one fault: the same damage must not be reported twice, nor blamed on another file.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
  }
}

// Logs come in two forms, a JSON record per line or a time stamp per line, and each must hold its
// own form. A last line without a line feed is a write that was cut off, and passes. A bad line
// that does end in a line feed is a fault, even as the last one, and so is a bad or empty line
// further up. The JSON files get no such allowance: cut short or empty, they do not parse.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderFilesTest,
    ::testing::Values(
        FolderCase{"SoundSettings", "settings.json", R"({"MUTE_MUSIC":1})", ""},
        FolderCase{"HalfWrittenPlayers", "players.json", R"({"mPlayers":[{"mName":"Anon)", "players.json does not parse"},
        FolderCase{"EmptySettings", "settings.json", "", "settings.json does not parse"},
        FolderCase{"CutAccountFile", "auth_accounts.json", "{\"users\":", "auth_accounts.json does not parse"},
        FolderCase{"WholeLog", "ROUND_ENDED_DATA", "{\"mNumOfCorrectAns\":10}\n{\"mNumOfCorrectAns\":3}\n", ""},
        FolderCase{"LogCutInItsLastLine", "CORRECT_ANSWER_DATA", "{\"mCorrectAns\":\"Goa\"}\n{\"mCorrectAns\":\"Bi", ""},
        FolderCase{"LogWithABrokenLineInside", "ROUND_ENDED_DATA", "{\"a\":1}\n{\"a\":\n{\"a\":3}\n",
                   "ROUND_ENDED_DATA line 2"},
        FolderCase{"StampLog", "LOGIN_DATA", "12/25/2026 10:06:11\n01/02/2027 00:00:59\n", ""},
        FolderCase{"StampLogCutInItsLastLine", "HINT_REQUESTED_DATA", "12/25/2026 10:06:11\n12/25/20", ""},
        FolderCase{"StampLogWithACutLineInside", "GEM_USED_DATA", "12/25/2026 10:06:11\n12/25/20\n12/25/2026 10:07:00\n",
                   "GEM_USED_DATA line 2"},
        FolderCase{"StampLogWithAnEmptyLine", "HINT_REQUESTED_DATA", "12/25/2026 10:06:11\n\n", "HINT_REQUESTED_DATA line 2"},
        FolderCase{"StampLogWithARecord", "ANSWER_USED_DATA", "{\"a\":1}\n", "ANSWER_USED_DATA line 1"},
        FolderCase{"RecordLogEndingInAFinishedBadLine", "CORRECT_ANSWER_DATA", "{\"a\":1}\nnot json\n",
                   "CORRECT_ANSWER_DATA line 2"},
        FolderCase{"NotADatabase", "realtime_database.sqlite", "SQLite format 3 but not really a database at all",
                   "realtime_database.sqlite"}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// Files that do not exist yet are no fault, as in a folder before the first start.
TEST_F(DataFolderCheckTest, AnEmptyFolderIsSound) { EXPECT_TRUE(Faults().empty()); }

TEST_F(DataFolderCheckTest, ASoundDatabasePassesAndADamagedOneFails) {
  WriteDatabase("realtime_database.sqlite");
  EXPECT_TRUE(Faults().empty());
  // Clobber the second page (a table's b-tree): the header still says SQLite.
  std::fstream file(mFolder / "realtime_database.sqlite", std::ios::binary | std::ios::in | std::ios::out);
  // With SQLite's default page size of 4096 bytes the second page starts at offset 4096. Its
  // b-tree header takes 8 bytes, so writing begins at the cell pointers at 4104.
  file.seekp(4096 + 8);
  // Two such bytes read as a cell offset of 32639, far beyond the end of a 4096-byte page, so the
  // page cannot be consistent.
  const std::string garbage(400, '\x7f');
  file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  file.close();
  const std::vector<std::string> faults = Faults();
  ASSERT_EQ(faults.size(), 1u);
  // The file still opens as SQLite, so it takes the integrity check to find this.
  EXPECT_NE(faults.front().find("integrity"), std::string::npos) << faults.front();
}

TEST_F(DataFolderCheckTest, ALineCutByAnEarlierCrashIsToleratedOnlyWhereItWas) {
  // The earlier crash cut line 2; the game finished it with a line feed
  // and went on appending.
  const std::string stamp = "12/25/2026 10:06:11\n";
  WriteFile("ROUND_STARTED_DATA", stamp + "12/25/2\n" + stamp);
  app::DataFolderCheck check;
  // The cut lines are collected from the folder as it is now, before the new damage is written.
  // Collected later, they would take in the new damage as well.
  check.toleratedLogLines = app::DataFolderCheck::CutLogLines(mFolder);
  EXPECT_EQ(check.toleratedLogLines["ROUND_STARTED_DATA"], (std::set<int>{2}));
  EXPECT_TRUE(Faults(check).empty());
  // New damage elsewhere in the same log is still found.
  WriteFile("ROUND_STARTED_DATA", stamp + "12/25/2\n" + stamp + "12/2\n" + stamp);
  const std::vector<std::string> faults = Faults(check);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults.front().find("line 4"), std::string::npos) << faults.front();
}

TEST(ProgressTest, TheShownLineReadsBackToTheSameProgress) {
  // The times test the printed precision: 83.25 is exact in binary, while 61.0166664 comes back
  // equal only if enough digits are written. The empty entry checks the default values.
  const std::vector<app::Progress> cases = {
      {},
      {12, {1, 0, 3}, 2, 83.25f},
      {999999, {0, 0, 0}, 0, 999999999.0f},
      {3, {7, 5, 3}, 1, 61.0166664f},
  };
  for (const app::Progress& progress : cases) {
    // The text in front stands for what a log line has before the progress itself.
    const std::optional<app::Progress> read = app::Progress::FromLine("autoplay: shown " + progress.Text());
    ASSERT_TRUE(read.has_value()) << progress.Text();
    EXPECT_EQ(*read, progress) << progress.Text() << " read as " << read->Text();
  }
  EXPECT_FALSE(app::Progress::FromLine("autoplay: round starts").has_value());
  // Two gem counts where the other lines have three: a partial line gives no value, not one filled
  // up with zeros.
  EXPECT_FALSE(app::Progress::FromLine("autoplay: shown coins=3 gems=1,2").has_value());
}

}  // namespace
