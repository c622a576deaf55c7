/*
 * Checks what the configuration does to the database service: which file it opens, whether two
 * services meet on one board, how the failure switches show in reads, and which times from a file
 * are refused. The tests take a Config with the settings defined, change it by hand or load it
 * from a file, and hand it to ConfiguredDatabaseFile or CreateRealtimeDatabase. The data folder
 * override is shared through static calls, so the fixture sets it before a test and clears it
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/AtomicFile.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "services/firebase/database/DatabaseTestSupport.h"
#include "services/firebase/database/RealtimeDatabaseSettings.h"

namespace {

class RealtimeDatabaseSettings : public ::testing::Test {
 protected:
  // The constructor body runs after the members are built, so folder is ready although it is
  // declared further down. The destructor body runs before they are destroyed, so the override is
  // gone before the folder it points into.
  RealtimeDatabaseSettings() { engine::DataFolder::SetOverride(folder.Path() / "data"); }
  ~RealtimeDatabaseSettings() override { engine::DataFolder::ClearOverride(); }

  engine::Config MakeConfig() {
    engine::Config config;
    services::DefineRealtimeDatabaseSettings(config);
    return config;
  }

  dbtest::QuietLog log;
  dbtest::TempFolder folder;
};

}  // namespace

TEST_F(RealtimeDatabaseSettings, FileIsChosenInTheDataFolderUnlessAbsolute) {
  struct Case {
    const char* name;
    std::string setting;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"default", "", folder.Path() / "data" / "realtime_database.sqlite"},
      {"relative", "boards/shared.sqlite", folder.Path() / "data" / "boards" / "shared.sqlite"},
      {"absolute", (folder.Path() / "shared.sqlite").string(), folder.Path() / "shared.sqlite"},
  };
  for (const Case& c : cases) {
    // A new Config for each case keeps one case's setting from reaching the next.
    engine::Config config = MakeConfig();
    config.SetString("firebase_database_file", c.setting);
    EXPECT_EQ(services::ConfiguredDatabaseFile(config), c.expected) << c.name;
  }
}

TEST_F(RealtimeDatabaseSettings, TwoInstallationsConfiguredOntoOneFileShareTheBoard) {
  engine::Config config = MakeConfig();
  config.SetString("firebase_database_file", (folder.Path() / "shared.sqlite").string());
  config.SetDouble("firebase_database_poll_seconds", 0.02);
  auto first = services::CreateRealtimeDatabase(config);
  auto second = services::CreateRealtimeDatabase(config);

  dbtest::EventJournal journal;
  // The board is still empty, so there are no initial children to wait for. Whether the write
  // lands before or after the first look at the query, the first line is the same Added event for
  // u1.
  first->GetReference("all_scores").OrderByChild("score").LimitToLast(20).AddChildListener(journal.Listener());
  const auto write = dbtest::WriteNow(second->GetReference("all_scores/u1"), {{"score", 3}});
  ASSERT_TRUE(write.IsCompleted()) << write.error;
  ASSERT_TRUE(journal.WaitForLines(1));
  EXPECT_EQ(journal.lines.front(), "added u1 after ");
  EXPECT_NE(first->RootReference().ToString().find("shared.sqlite"), std::string::npos);
}

TEST_F(RealtimeDatabaseSettings, FailureSwitchesReachTheService) {
  engine::Config config = MakeConfig();
  config.SetBool("firebase_database_fail_operations", true);
  auto database = services::CreateRealtimeDatabase(config);
  const auto read = dbtest::ReadNow(database->GetReference("all_scores"));
  EXPECT_EQ(read.errorCode, static_cast<int>(services::DatabaseErrorCode::OperationFailed));

  // The first switch goes off before the second goes on, so the canceled read below can come from
  // the second alone.
  config.SetBool("firebase_database_fail_operations", false);
  config.SetBool("firebase_database_reads_incomplete", true);
  database = services::CreateRealtimeDatabase(config);
  EXPECT_TRUE(dbtest::ReadNow(database->GetReference("all_scores")).IsCanceled());
}

// The busy timeout is handed to SQLite in whole milliseconds; a timeout from
// the file beyond an hour (or negative) keeps the default instead.
TEST_F(RealtimeDatabaseSettings, TimesOutsideAnHourFromTheFileKeepTheirDefaults) {
  const std::filesystem::path file = folder.Path() / "trivora.json";
  for (const char* key : {"firebase_database_busy_timeout_seconds", "firebase_database_poll_seconds"}) {
    for (const char* value : {"1e300", "-5", "3600.5"}) {
      SCOPED_TRACE(std::string(key) + " = " + value);
      ASSERT_TRUE(engine::AtomicFile::Write(file, std::string("{\"") + key + "\": " + value + "}"));
      engine::Config config = MakeConfig();
      // Read before the file is loaded, so the test compares with the real default and needs no
      // copy of its value. The load itself must still succeed: a refused time does not spoil the
      // file.
      const double byDefault = config.GetDouble(key);
      ASSERT_TRUE(config.Load(file));
      EXPECT_EQ(config.GetDouble(key), byDefault);
    }
  }
  // The loop checked the Config; this part takes the huge timeout through to a working service. In
  // milliseconds 1e300 seconds would fit no integer type, so the write relies on the default
  // having been kept.
  ASSERT_TRUE(engine::AtomicFile::Write(file, R"({"firebase_database_busy_timeout_seconds": 1e300})"));
  engine::Config config = MakeConfig();
  ASSERT_TRUE(config.Load(file));
  auto database = services::CreateRealtimeDatabase(config);
  const auto write = dbtest::WriteNow(database->GetReference("all_scores/u1"), {{"score", 3}});
  EXPECT_TRUE(write.IsCompleted()) << write.error;
}
