#include "engine/DataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <random>

namespace engine {
namespace {

TEST(DataFolderChoice, FollowsTheOrderOfPreference) {
  struct Case {
    const char* name;
    std::optional<std::filesystem::path> override;
    const char* trivoraDataDir;
    const char* xdgDataHome;
    const char* home;
    std::filesystem::path expected;
  };
  const std::vector<Case> cases = {
      {"override wins", "/tmp/o", "/t", "/x", "/h", "/tmp/o"},
      {"then TRIVORA_DATA_DIR", std::nullopt, "/t", "/x", "/h", "/t"},
      {"then XDG_DATA_HOME", std::nullopt, nullptr, "/x", "/h", "/x/trivora"},
      {"then the home folder", std::nullopt, nullptr, nullptr, "/h", "/h/.local/share/trivora"},
      {"empty values count as unset", std::filesystem::path(), "", "", "/h", "/h/.local/share/trivora"},
      {"relative XDG_DATA_HOME is ignored", std::nullopt, nullptr, "rel", "/h", "/h/.local/share/trivora"},
      {"relative override is kept", "data", nullptr, nullptr, "/h", "data"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder::Choose(c.override, c.trivoraDataDir, c.xdgDataHome, c.home), c.expected) << c.name;
  }
}

class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest()
      : mFolder(std::filesystem::temp_directory_path() /
                ("trivora-datafolder-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
    if (const char* old = std::getenv("TRIVORA_DATA_DIR")) mOldEnvironment = old;
  }
  ~DataFolderTest() override {
    DataFolder::ClearOverride();
    if (mOldEnvironment) {
      ::setenv("TRIVORA_DATA_DIR", mOldEnvironment->c_str(), 1);
    } else {
      ::unsetenv("TRIVORA_DATA_DIR");
    }
    std::filesystem::remove_all(mFolder);
  }

  std::filesystem::path mFolder;
  std::optional<std::string> mOldEnvironment;
};

TEST_F(DataFolderTest, OverrideIsCreatedOnFirstUse) {
  const auto folder = mFolder / "nested" / "data";
  DataFolder::SetOverride(folder);
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(DataFolder::PathFor("players.json"), folder / "players.json");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(DataFolderTest, EnvironmentIsUsedUntilAnOverrideIsSet) {
  ::setenv("TRIVORA_DATA_DIR", (mFolder / "from-env").c_str(), 1);
  EXPECT_EQ(DataFolder::Path(), mFolder / "from-env");
  DataFolder::SetOverride(mFolder / "from-option");
  EXPECT_EQ(DataFolder::Path(), mFolder / "from-option");
  DataFolder::ClearOverride();
  EXPECT_EQ(DataFolder::Path(), mFolder / "from-env");
}

}  // namespace
}  // namespace engine
