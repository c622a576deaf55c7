#include "engine/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>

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

  std::filesystem::path mFolder;
};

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

}  // namespace
}  // namespace engine
