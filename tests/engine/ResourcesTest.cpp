/*
 * Tests how asset names become files, using a temporary asset root filled by the fixture. LoadText
 * takes a name below Resources/ without its extension, while ResolvePath takes a full path
 * relative to the root. The root is static state, so each test that sets it must clear it again.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest()
      : mRoot(std::filesystem::temp_directory_path() /
              ("trivora-resources-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
    Put("Resources/quizData.json", "{\"mAllQuizData\": []}");
    Put("Resources/quizData.txt", "the json one wins");
    Put("Resources/notes.txt", "plain text");
    Put("Resources/Places/IndianCities.json", "[]");
    Put("Sounds/Coin.wav", "RIFF");
    // This file really exists one level above Resources/, so "../secret" has a target and must be
    // refused for its form, not for being missing.
    Put("secret.json", "outside Resources/");
    Resources::SetAssetRoot(mRoot);
  }
  ~ResourcesTest() override {
    Resources::ClearAssetRoot();
    std::filesystem::remove_all(mRoot);
  }

  void Put(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((mRoot / relative).parent_path());
    ASSERT_TRUE(AtomicFile::Write(mRoot / relative, text));
  }

  std::filesystem::path mRoot;
};

TEST_F(ResourcesTest, TextResourcesAreFoundByNameWithoutExtension) {
  EXPECT_EQ(Resources::LoadText("quizData"), "{\"mAllQuizData\": []}");
  EXPECT_EQ(Resources::LoadText("notes"), "plain text");
  EXPECT_EQ(Resources::LoadText("Places/IndianCities"), "[]");
}

TEST_F(ResourcesTest, MissingResourceIsNothingWithAWarning) {
  ScopedLogCapture log;
  EXPECT_FALSE(Resources::LoadText("IndiaMountains").has_value());
  EXPECT_TRUE(log.Contains("no resource named \"IndiaMountains\""));
}

TEST_F(ResourcesTest, NamesThatLeaveTheAssetFolderAreRefused) {
  for (const char* name : {"../secret", "Places/../../secret", "/etc/passwd", "", ".", "./quizData", "Places//x",
                           "Places\\IndianCities", "quizData/"}) {
    ScopedLogCapture log;
    EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
    EXPECT_FALSE(Resources::ResolvePath(name).has_value()) << name;
    // Two, because LoadText and ResolvePath each log their own refusal.
    EXPECT_EQ(log.sink().CountContaining("refusing"), 2) << name;
  }
  // The explicit length keeps the zero byte and the "b" in the view; from a plain literal it would
  // end after "a".
  EXPECT_FALSE(Resources::IsSafeRelativePath(std::string_view("a\0b", 3)));
}

TEST_F(ResourcesTest, PackagedFilesResolveInsideTheAssetFolder) {
  EXPECT_EQ(Resources::ResolvePath("Sounds/Coin.wav"), mRoot / "Sounds" / "Coin.wav");
  ScopedLogCapture log;
  EXPECT_FALSE(Resources::ResolvePath("Sounds/Missing.wav").has_value());
  EXPECT_TRUE(log.Contains("no packaged file"));
}

// A root set in code beats the environment variable, which beats the folder compiled in as
// TRIVORA_ASSET_DIR.
TEST(ResourcesRoot, EnvironmentThenBuildFolder) {
  std::optional<std::string> old;
  // Copied into a string, since the pointer from getenv may not survive the setenv that follows.
  if (const char* value = std::getenv("TRIVORA_ASSETS_DIR")) old = value;
  ::setenv("TRIVORA_ASSETS_DIR", "/opt/trivora/assets", 1);
  EXPECT_EQ(Resources::AssetRoot(), "/opt/trivora/assets");
  Resources::SetAssetRoot("/fixture");
  EXPECT_EQ(Resources::AssetRoot(), "/fixture");
  Resources::ClearAssetRoot();
  ::unsetenv("TRIVORA_ASSETS_DIR");
  // With the override cleared and the variable unset, only the compiled-in folder is left. The
  // variable's earlier value is put back afterwards for the tests that follow.
  EXPECT_EQ(Resources::AssetRoot(), TRIVORA_ASSET_DIR);
  if (old) ::setenv("TRIVORA_ASSETS_DIR", old->c_str(), 1);
}

}  // namespace
}  // namespace engine
