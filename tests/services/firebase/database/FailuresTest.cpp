// Storage problems reach the caller as failed or not completed operations
// and cancelled listeners, with a warning in the log: never a crash, and a
// file that is not the game's is left untouched.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "services/firebase/database/DatabaseTestSupport.h"

using services::DatabaseErrorCode;
using services::DatabaseValue;

namespace {

// Supplies a temporary folder plus helpers to plant a file and read its bytes back, which lets a
// test prove that a refused file was not altered.
class RealtimeDatabaseFailures : public ::testing::Test {
 protected:
  std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) {
    const auto path = folder.Path() / name;
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file is closed before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Contents(const std::filesystem::path& path) {
    // A file that cannot be opened yields an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  dbtest::QuietLog log;
  dbtest::TempFolder folder;
};

}  // namespace

TEST_F(RealtimeDatabaseFailures, UnusableFilesFailEveryOperation) {
  // An SQLite file begins with a fixed header text, which one repeated byte cannot match.
  const std::string garbage(4096, '\x5a');
  struct Case {
    const char* name;
    std::filesystem::path file;
  };
  // The first path has a regular file where its parent folder should be, so nothing can be created
  // there.
  const Case cases[] = {
      {"folder that is a file", WriteFile("plain.txt", "x") / "board.sqlite"},
      {"a folder in the file's place", folder.Path()},
      {"not a database", WriteFile("corrupt.sqlite", garbage)},
  };
  for (const Case& c : cases) {
    // Opening reports nothing by itself; the problem shows up in each operation that follows.
    auto database = dbtest::OpenDatabase(c.file);
    const auto write = dbtest::WriteNow(database->GetReference("all_scores/u1"), {{"score", 1}});
    EXPECT_TRUE(write.IsFaulted()) << c.name;
    EXPECT_EQ(write.errorCode, static_cast<int>(DatabaseErrorCode::Unavailable)) << c.name << ": " << write.error;
    const auto read = dbtest::ReadNow(database->GetReference("all_scores").OrderByChild("score").LimitToLast(20));
    EXPECT_TRUE(read.IsFaulted()) << c.name;

    dbtest::EventJournal journal;
    database->GetReference("all_scores").OrderByChild("score").AddChildListener(journal.Listener());
    ASSERT_TRUE(dbtest::PumpUntil([&] { return !journal.cancellations.empty(); })) << c.name;
    // The journal writes the error's name first, and rfind with position 0 matches only at the
    // start of the text.
    EXPECT_EQ(journal.cancellations.front().rfind("Unavailable", 0), 0u) << c.name;
  }
  EXPECT_TRUE(Contents(folder.Path() / "corrupt.sqlite") == garbage);  // bytes unchanged (not printed)
  EXPECT_TRUE(log.capture.Contains("Realtime database: cannot open"));
}

TEST_F(RealtimeDatabaseFailures, AnotherProgramsDatabaseIsRefusedAndKept) {
  const auto file = folder.Path() / "foreign.sqlite";
  sqlite3* foreign = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &foreign), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(foreign, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('keep me')", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  // Closed before the bytes are read, so that `before` holds the finished file.
  sqlite3_close(foreign);
  const std::string before = Contents(file);

  auto database = dbtest::OpenDatabase(file);
  const auto write = dbtest::WriteNow(database->GetReference("all_scores/u1"), {{"score", 1}});
  EXPECT_TRUE(write.IsFaulted());
  EXPECT_NE(write.error.find("another program"), std::string::npos) << write.error;
  // The service is closed first, so that anything it might write while closing would show up in
  // the comparison.
  database.reset();
  EXPECT_TRUE(Contents(file) == before);  // bytes unchanged (not printed)
}

TEST_F(RealtimeDatabaseFailures, LockHeldTooLongByAnotherProcessFailsTheWriteThenItRecovers) {
  const auto file = folder.Path() / "board.sqlite";
  services::SqliteRealtimeDatabase::Options options;
  options.file = file;
  // Keeps the blocked write short: it gives up after 0.2 seconds, far within the ten seconds that
  // WriteNow waits.
  options.busyTimeoutSeconds = 0.2;
  services::SqliteRealtimeDatabase database(options);
  // Creates the file and its tables before the other connection takes the lock.
  ASSERT_TRUE(dbtest::WriteNow(database.GetReference("all_scores/u1"), {{"score", 1}}).IsCompleted());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, while a plain BEGIN would wait until the first change.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto blocked = dbtest::WriteNow(database.GetReference("all_scores/u2"), {{"score", 2}});
  EXPECT_TRUE(blocked.IsFaulted());
  // The file itself is usable, so the code is OperationFailed and not Unavailable.
  EXPECT_EQ(blocked.errorCode, static_cast<int>(DatabaseErrorCode::OperationFailed));
  // Readers are not held up by a writer in WAL mode.
  EXPECT_TRUE(dbtest::ReadNow(database.GetReference("all_scores/u1")).IsCompleted());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // The same write on the same object now succeeds: one failure does not put the service out of
  // use.
  EXPECT_TRUE(dbtest::WriteNow(database.GetReference("all_scores/u2"), {{"score", 2}}).IsCompleted());
}

TEST_F(RealtimeDatabaseFailures, OperationsStillWaitingWhenTheServiceClosesAreNotCompleted) {
  const auto file = folder.Path() / "board.sqlite";
  services::SqliteRealtimeDatabase::Options options;
  options.file = file;
  options.busyTimeoutSeconds = 0.2;
  auto database = std::make_unique<services::SqliteRealtimeDatabase>(options);
  ASSERT_TRUE(dbtest::WriteNow(database->GetReference("all_scores/u1"), {{"score", 1}}).IsCompleted());

  // Another process holds the write lock, so the worker is busy with the
  // first write while the read waits behind it.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // The callbacks fill these through references, so they have to stay alive until both results
  // have been delivered.
  std::optional<services::TaskResult<services::NoValue>> write;
  std::optional<services::TaskResult<services::DataSnapshot>> read;
  database->GetReference("all_scores/u2").SetValueAsync({{"score", 2}}, [&](const auto& r) { write = r; });
  database->GetReference("all_scores").GetValueAsync([&](const auto& r) { read = r; });
  // Closes while the lock is still held. With the ROLLBACK first, the write could get through and
  // the test would prove nothing.
  database.reset();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Completions arrive through the main thread's dispatcher, so they still have to be pumped after
  // the database is gone.
  ASSERT_TRUE(dbtest::PumpUntil([&] { return write.has_value() && read.has_value(); }));
  // The write may end as faulted or as cancelled, and both pass; only success is ruled out. The
  // read behind it has to be cancelled.
  EXPECT_FALSE(write->IsCompleted());
  EXPECT_TRUE(read->IsCanceled());
}

TEST_F(RealtimeDatabaseFailures, FailureSwitchesProduceErrorsAndIncompleteReads) {
  const auto file = folder.Path() / "board.sqlite";
  {
    // The inner scope closes this database before the next one opens the same file.
    auto failing = dbtest::OpenDatabase(file, /*fail=*/true);
    const auto write = dbtest::WriteNow(failing->GetReference("all_scores/u1"), {{"score", 1}});
    EXPECT_EQ(write.errorCode, static_cast<int>(DatabaseErrorCode::OperationFailed));
    EXPECT_TRUE(dbtest::ReadNow(failing->GetReference("all_scores")).IsFaulted());
    dbtest::EventJournal journal;
    failing->GetReference("all_scores").OrderByChild("score").AddChildListener(journal.Listener());
    ASSERT_TRUE(dbtest::PumpUntil([&] { return !journal.cancellations.empty(); }));
  }
  auto incomplete = dbtest::OpenDatabase(file, /*fail=*/false, /*incomplete=*/true);
  // This switch affects reads only: the write completes, and the read after it ends as cancelled,
  // not as faulted.
  EXPECT_TRUE(dbtest::WriteNow(incomplete->GetReference("all_scores/u1"), {{"score", 1}}).IsCompleted());
  EXPECT_TRUE(dbtest::ReadNow(incomplete->GetReference("all_scores")).IsCanceled());
}

TEST_F(RealtimeDatabaseFailures, BadKeysAndValuesAreRefusedBeforeStorage) {
  auto database = dbtest::OpenDatabase(folder.Path() / "board.sqlite");
  struct Case {
    const char* name;
    services::DatabaseReference target;
    DatabaseValue value;
    DatabaseErrorCode code;
  };
  // A bad key does not fail when the reference is made: the reference remembers it, and so does a
  // child of it with a good key. The error appears once an operation is started.
  const Case cases[] = {
      {"dot in a path key", database->GetReference("all_scores/u.1"), {{"score", 1}}, DatabaseErrorCode::InvalidPath},
      {"bracket in a child key", database->GetReference("all_scores").Child("u[1]"), 1, DatabaseErrorCode::InvalidPath},
      {"child of a bad reference", database->GetReference("a#b").Child("ok"), 1, DatabaseErrorCode::InvalidPath},
      {"dollar in a member", database->GetReference("all_scores/u1"), {{"$score", 1}}, DatabaseErrorCode::InvalidValue},
      {"not a number",
       database->GetReference("all_scores/u1"),
       {{"score", std::nan("")}},
       DatabaseErrorCode::InvalidValue},
      {"leaf at the root", database->RootReference(), 5, DatabaseErrorCode::InvalidValue},
  };
  for (const Case& c : cases) {
    const auto write = dbtest::WriteNow(c.target, c.value);
    EXPECT_TRUE(write.IsFaulted()) << c.name;
    EXPECT_EQ(write.errorCode, static_cast<int>(c.code)) << c.name;
  }
  // Reads refuse a bad path just as writes do.
  EXPECT_TRUE(dbtest::ReadNow(database->GetReference("all_scores/u.1")).IsFaulted());
  // Reading the root covers the whole tree, so its absence shows that none of the six writes was
  // stored.
  const auto everything = dbtest::ReadNow(database->RootReference());
  ASSERT_TRUE(everything.IsCompleted());
  EXPECT_FALSE(everything.value.Exists());  // nothing reached the file
}

TEST_F(RealtimeDatabaseFailures, QueryWithoutADatabaseFails) {
  // A default-constructed query belongs to no database. Its callback still has to come, as ReadNow
  // would otherwise wait out its limit and report that the read never completed.
  const services::Query nothing;
  const auto read = dbtest::ReadNow(nothing);
  EXPECT_EQ(read.errorCode, static_cast<int>(DatabaseErrorCode::Unavailable));
}
