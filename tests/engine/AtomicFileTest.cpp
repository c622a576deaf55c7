#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <fstream>
#include <future>
#include <random>
#include <sstream>
#include <thread>

#include "engine/Log.h"

namespace engine {
namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  AtomicFileTest()
      : mFolder(std::filesystem::temp_directory_path() /
                ("trivora-atomicfile-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(mFolder);
  }
  ~AtomicFileTest() override { std::filesystem::remove_all(mFolder); }

  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mFolder)) names.push_back(entry.path().filename());
    return names;
  }

  // The file as it is on disk now, read past AtomicFile (which would first
  // wait for the store writer).
  static std::string OnDisk(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : "<missing>";
  }

  std::filesystem::path mFolder;
};

// A text made on the writer's thread, counting how often it is made.
std::function<std::string()> Text(std::string text, std::atomic<int>* made = nullptr) {
  return [text = std::move(text), made] {
    if (made) ++*made;
    return text;
  };
}

TEST_F(AtomicFileTest, WrittenBytesReadBackExactly) {
  const std::string contents("line one\nsecond\0binary\xff", 24);
  const auto file = mFolder / "data.bin";
  ASSERT_TRUE(AtomicFile::Write(file, contents));
  EXPECT_EQ(AtomicFile::Read(file), contents);
  ASSERT_TRUE(AtomicFile::Write(file, ""));
  EXPECT_EQ(AtomicFile::Read(file), std::string());
}

TEST_F(AtomicFileTest, ReadingAMissingFileGivesNothingAndLogsNothing) {
  ScopedLogCapture log;
  EXPECT_FALSE(AtomicFile::Read(mFolder / "absent.json").has_value());
  EXPECT_TRUE(log.sink().Entries().empty());
}

TEST_F(AtomicFileTest, RewriteReplacesTheFileAndLeavesNoTemporaryFile) {
  const auto file = mFolder / "players.json";
  ASSERT_TRUE(AtomicFile::Write(file, "old contents that are longer"));
  ASSERT_TRUE(AtomicFile::Write(file, "new"));
  EXPECT_EQ(AtomicFile::Read(file), "new");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"players.json"});
}

TEST_F(AtomicFileTest, FailedWriteKeepsWhatWasThereAndSaysWhy) {
  // The target is a folder: the temporary file is written, the rename fails.
  const auto folderTarget = mFolder / "settings.json";
  std::filesystem::create_directories(folderTarget / "inside");
  {
    ScopedLogCapture log;
    EXPECT_FALSE(AtomicFile::Write(folderTarget, "{}"));
    EXPECT_TRUE(log.Contains("rename"));
    EXPECT_TRUE(log.Contains(folderTarget.string()));
  }
  EXPECT_TRUE(std::filesystem::is_directory(folderTarget / "inside"));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.json"});  // temporary file removed

  // The folder does not exist: nothing can be created.
  ScopedLogCapture log;
  EXPECT_FALSE(AtomicFile::Write(mFolder / "missing" / "file.json", "{}"));
  EXPECT_TRUE(log.Contains("cannot create a temporary file"));
}

TEST_F(AtomicFileTest, ReadingAFolderIsAnError) {
  ScopedLogCapture log;
  EXPECT_FALSE(AtomicFile::Read(mFolder).has_value());
  EXPECT_TRUE(log.Contains("it is a folder"));
}

TEST_F(AtomicFileTest, TemporaryFilesAreNamedAfterTheirTarget) {
  EXPECT_EQ(AtomicFile::TempPrefixFor(mFolder / "settings.json"), "settings.json.tmp-");
}

// A store must tell "no file yet" from "a file it cannot read": only the
// first may be written over.
TEST_F(AtomicFileTest, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
  ASSERT_TRUE(AtomicFile::Write(mFolder / "players.json", "{}"));
  ASSERT_TRUE(AtomicFile::Write(mFolder / "faulty.json", "{\"kept\": 1}"));
  std::filesystem::create_directories(mFolder / "folder.json");
  std::filesystem::create_symlink("loop.json", mFolder / "loop.json");
  std::filesystem::create_symlink("gone.json", mFolder / "dangling.json");
  const AtomicFile::ScopedReadFault fault(mFolder / "faulty.json", EIO);
  using Outcome = AtomicFile::ReadResult::Outcome;
  const struct {
    const char* name;
    Outcome outcome;
    std::string reason;
  } cases[] = {
      {"players.json", Outcome::Read, ""},
      {"absent.json", Outcome::Missing, ""},
      {"dangling.json", Outcome::Missing, ""},
      {"faulty.json", Outcome::Unreadable, std::strerror(EIO)},
      {"folder.json", Outcome::Unreadable, "it is a folder"},
      {"loop.json", Outcome::Unreadable, std::strerror(ELOOP)},
  };
  ScopedLogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AtomicFile::ReadResult result = AtomicFile::ReadWhole(mFolder / c.name);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(result.contents, c.outcome == Outcome::Read ? "{}" : "");
  }
  EXPECT_TRUE(log.sink().Entries().empty());
  // The plain read says why in the log, and nothing else sees the fault.
  EXPECT_FALSE(AtomicFile::Read(mFolder / "faulty.json").has_value());
  EXPECT_TRUE(log.Contains("faulty.json: " + std::string(std::strerror(EIO))));
  EXPECT_EQ(AtomicFile::Read(mFolder / "players.json"), "{}");
}

TEST_F(AtomicFileTest, AReadFaultLastsAsLongAsItsObject) {
  const auto file = mFolder / "settings.json";
  ASSERT_TRUE(AtomicFile::Write(file, "kept"));
  {
    const AtomicFile::ScopedReadFault fault(mFolder / "." / "settings.json", EACCES);
    EXPECT_EQ(AtomicFile::ReadWhole(file).reason, std::strerror(EACCES));
  }
  EXPECT_EQ(AtomicFile::ReadWhole(file).contents, "kept");
}

// What a kill between creating and renaming the temporary file leaves is
// removed at the next start; the temporary file of a write that is still
// running (it holds its lock) and every other file stay.
TEST_F(AtomicFileTest, StrayTemporaryFilesAreRemovedAndEverythingElseStays) {
  const std::vector<std::string> stray = {"settings.json.tmp-a1B2c3", "players.json.tmp-ZZ9900",
                                          "auth_accounts.json.tmp-000000"};
  const std::vector<std::string> kept = {"players.json",           "players.json.unreadable-20240131-235959",
                                         "settings.json.corrupt",  "notes.tmp-abc",
                                         "notes.tmp-abcdefg",      "notes.tmp-ab.cde",
                                         "players.json.tmp-live01"};
  for (const std::string& name : stray) ASSERT_TRUE(AtomicFile::Write(mFolder / name, "{\"half"));
  for (const std::string& name : kept) ASSERT_TRUE(AtomicFile::Write(mFolder / name, "x"));
  std::filesystem::create_directories(mFolder / "downloads.tmp-f0ld3r");
  const int live = ::open((mFolder / "players.json.tmp-live01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);  // as a write in progress holds it

  ScopedLogCapture log;
  EXPECT_EQ(AtomicFile::RemoveStrayTemporaryFiles(mFolder), static_cast<int>(stray.size()));
  ::close(live);
  std::vector<std::string> expected = kept;
  expected.push_back("downloads.tmp-f0ld3r");
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> left = FolderEntries();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, expected);
  for (const std::string& name : stray) EXPECT_TRUE(log.Contains("removed " + name)) << name;
  // Once its writer is gone, that one is a leftover too.
  EXPECT_EQ(AtomicFile::RemoveStrayTemporaryFiles(mFolder), 1);
  EXPECT_EQ(AtomicFile::RemoveStrayTemporaryFiles(mFolder / "no-such-folder"), 0);
}

// The browser build copies the data folder into the browser's storage after
// each write: it must hear of every replaced file, after the new contents
// are in place, and of no write that failed.
TEST_F(AtomicFileTest, TheWriteObserverHearsOfEachReplacedFileOnlyOnceItIsInPlace) {
  std::vector<std::filesystem::path> told;
  std::vector<std::optional<std::string>> seen;
  AtomicFile::SetWriteObserver([&](const std::filesystem::path& path) {
    told.push_back(path);
    seen.push_back(AtomicFile::Read(path));
  });
  const auto file = mFolder / "players.json";
  EXPECT_TRUE(AtomicFile::Write(file, "first"));
  EXPECT_TRUE(AtomicFile::Write(file, "second"));
  {
    ScopedLogCapture log;
    EXPECT_FALSE(AtomicFile::Write(mFolder / "missing" / "file.json", "{}"));
  }
  AtomicFile::SetWriteObserver(nullptr);
  EXPECT_TRUE(AtomicFile::Write(file, "third"));

  EXPECT_EQ(told, (std::vector<std::filesystem::path>{file, file}));
  EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{"first", "second"}));
}

TEST_F(AtomicFileTest, WritesHandedToTheWriterAreReadBackNewest) {
  const auto players = mFolder / "players.json";
  const auto other = mFolder / "other.json";
  ASSERT_TRUE(AtomicFile::Write(players, "on disk before"));
  for (int coins = 0; coins <= 200; ++coins) {
    AtomicFile::WriteBehind(players, Text("coins " + std::to_string(coins)), "players not written");
    if (coins % 50 == 0) AtomicFile::WriteBehind(other, Text("other " + std::to_string(coins)), "other not written");
  }
  EXPECT_EQ(AtomicFile::Read(players), "coins 200") << "a read waits for what was handed over";
  AtomicFile::WaitForWrites();
  EXPECT_EQ(OnDisk(other), "other 200");
  EXPECT_EQ(FolderEntries().size(), 2u) << "no temporary file is left";

  // A write straight to the file lands after the texts already handed over.
  AtomicFile::WriteBehind(players, Text("handed over"), "players not written");
  ASSERT_TRUE(AtomicFile::Write(players, "written now"));
  EXPECT_EQ(OnDisk(players), "written now");
}

// While a write is in flight, the changes that arrive are folded into one:
// the writer writes the newest of them once it is free, and none between.
TEST_F(AtomicFileTest, ChangesHandedOverDuringAWriteBecomeOneWriteOfTheNewest) {
  const auto file = mFolder / "players.json";
  std::promise<void> started;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  AtomicFile::WriteBehind(
      file,
      [&started, released] {
        started.set_value();
        released.wait();
        return std::string("first");
      },
      "not written");
  started.get_future().wait();  // the writer is making the first text
  std::atomic<int> made{0};
  for (int change = 1; change <= 30; ++change)
    AtomicFile::WriteBehind(file, Text("change " + std::to_string(change), &made), "not written");
  EXPECT_EQ(OnDisk(file), "<missing>") << "nothing is written before the first text is made";
  release.set_value();
  AtomicFile::WaitForWrites(file);
  EXPECT_EQ(OnDisk(file), "change 30");
  EXPECT_EQ(made.load(), 1) << "the changes that waited are written once, as the newest";
}

// A backend presents a frame only once the changes it shows are on disk.
TEST_F(AtomicFileTest, PresentingAFrameWaitsForEveryHandedOverWrite) {
  const std::vector<std::filesystem::path> files = {mFolder / "players.json", mFolder / "achievements.json"};
  for (int frame = 1; frame <= 20; ++frame) {
    SCOPED_TRACE(frame);
    for (const auto& file : files)
      AtomicFile::WriteBehind(file, Text(file.filename().string() + " " + std::to_string(frame)), "not written");
    AtomicFile::PresentKeptChanges();
    for (const auto& file : files) EXPECT_EQ(OnDisk(file), file.filename().string() + " " + std::to_string(frame));
  }
  EXPECT_EQ(AtomicFile::PresentKeptChanges(), 0.0) << "a frame with nothing handed over does not wait";
}

TEST_F(AtomicFileTest, AHandedOverWriteThatFailsIsLoggedWithTheStoresOwnLine) {
  ScopedLogCapture log;
  const auto unwritable = mFolder / "missing" / "players.json";
  AtomicFile::WriteBehind(unwritable, Text("{}"), "players.json could not be written");
  AtomicFile::WaitForWrites(unwritable);
  EXPECT_TRUE(log.HasLine("players.json could not be written"));
  EXPECT_FALSE(std::filesystem::exists(unwritable));
  // The writer goes on with the next one.
  AtomicFile::WriteBehind(mFolder / "players.json", Text("kept"), "not written");
  EXPECT_EQ(AtomicFile::Read(mFolder / "players.json"), "kept");
}

// A write observer that reads the file it is told of runs on the writer's
// thread, in the middle of the write: it must not wait for that write.
TEST_F(AtomicFileTest, AWriteObserverMayReadTheFileTheWriterJustReplaced) {
  std::vector<std::optional<std::string>> seen;
  std::mutex seenMutex;
  AtomicFile::SetWriteObserver([&](const std::filesystem::path& path) {
    std::lock_guard lock(seenMutex);
    seen.push_back(AtomicFile::Read(path));
  });
  AtomicFile::WriteBehind(mFolder / "players.json", Text("behind"), "not written");
  AtomicFile::WaitForWrites();
  AtomicFile::SetWriteObserver(nullptr);
  EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{"behind"}));
}

// Process exit writes what is still waiting: the last answer before the
// player closes the game is kept.
TEST_F(AtomicFileTest, ProcessExitWritesWhatIsStillHandedOver) {
  const auto file = mFolder / "players.json";
  // A fresh process (a forked one would not have the writer's thread), which
  // makes its own folder: it is told this one's file.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // (The child runs this body too, with the variable already set.)
  ::setenv("TRIVORA_TEST_EXIT_WRITE", file.c_str(), 0);
  EXPECT_EXIT(
      {
        const std::filesystem::path target = std::getenv("TRIVORA_TEST_EXIT_WRITE");
        for (int coins = 1; coins <= 50; ++coins)
          AtomicFile::WriteBehind(target, Text("coins " + std::to_string(coins)), "not written");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("TRIVORA_TEST_EXIT_WRITE");
  EXPECT_EQ(OnDisk(file), "coins 50");
}

}  // namespace
}  // namespace engine
