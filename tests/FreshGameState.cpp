// Linked into every test program: each test starts from the same game
// state, whatever ran before it in the same process and in whatever order
// (--gtest_shuffle, --gtest_repeat), and leaves nothing behind for the next:
//   - a data folder of its own ($TRIVORA_DATA_DIR, removed afterwards), so
//     that no test reads the settings, players or boards another wrote, nor
//     the developer's own game data;
//   - no single instance of the game (engine::SingleInstances::ResetAll()):
//     the settings store reopened there, the English language, the sign-in
//     and ad managers, the embedded services and the HTTP client made anew on
//     first use, no service double a test put in place;
//   - the system's wall clock (a test may have set one of its own);
//   - the deployment settings a configuration file sets, at their defaults.
// A fixture that points the game at a folder of its own (an override) still
// does so; the environment's folder is only the one used when none is set.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "achievements/GameAchievementIds.h"
#include "ads/AdSettings.h"
#include "content/ContentSettings.h"
#include "engine/Application.h"
#include "engine/SingleInstance.h"
#include "engine/WallClock.h"
#include "services/review/StoreListing.h"
#include "signin/SigninSettings.h"

namespace {

class FreshGameState : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    if (const char* old = std::getenv(kVariable)) mOldFolder = old;
  }
  void OnTestStart(const ::testing::TestInfo& test) override {
    mFolder = std::filesystem::temp_directory_path() /
              ("trivora-test-" + std::to_string(::getpid()) + "-" + std::to_string(++mTests) + "-" + test.name());
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
    ::setenv(kVariable, mFolder.c_str(), 1);
    Reset();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    Reset();
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
    if (mOldFolder)
      ::setenv(kVariable, mOldFolder->c_str(), 1);
    else
      ::unsetenv(kVariable);
  }

 private:
  static constexpr const char* kVariable = "TRIVORA_DATA_DIR";

  static void Reset() {
    engine::SingleInstances::ResetAll();
    engine::Application::Reset();
    engine::WallClock::Reset();
    AdSettings::Reset();
    ContentSettings::Reset();
    SigninSettings::Reset();
    services::GameAchievementIds::Reset();
    services::StoreListing::Reset();
  }

  std::filesystem::path mFolder;
  std::optional<std::string> mOldFolder;
  int mTests = 0;
};

// Joins the listeners before gtest's main runs the tests.
const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameState);
  return true;
}();

}  // namespace
