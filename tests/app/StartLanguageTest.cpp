// The configuration's "language" starts the game in that language by
// making it the player's stored choice, which every screen reads at start.

#include "app/StartLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SingleInstance.h"
#include "shell/GameController.h"

namespace {

using engine::Localization;

// Runs without the engine fixture, on the shared Settings and Localization objects. The folder
// override must be set before Settings is first used, so that the choice is stored in the
// temporary folder.
class StartLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    mFolder = std::filesystem::temp_directory_path() /
              ("trivora-start-language-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(mFolder);
    engine::DataFolder::SetOverride(mFolder);
  }
  void TearDown() override {
    // The localization object is shared by the whole process, so a language left at Hindi would
    // carry over into later tests.
    Localization::Shared().SetLanguage(Localization::kEnglish);
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(mFolder);
    engine::Log::SetStderrEnabled(true);
  }
  std::filesystem::path mFolder;
};

TEST_F(StartLanguageTest, TheConfiguredLanguageBecomesTheStoredChoice) {
  // An empty setting is accepted but changes nothing: the stored choice stays Hindi, and the shown
  // language stays English because nothing applied the stored one. Names are matched exactly, so
  // "hindi" is refused like "Klingon", and a refusal keeps the stored choice.
  const struct {
    const char* configured;
    int stored;
    bool accepted;
    int storedAfter;
    const char* shownAfter;
  } cases[] = {
      {"Hindi", GameController::ENGLISH, true, GameController::HINDI, Localization::kHindi},
      {"English", GameController::HINDI, true, GameController::ENGLISH, Localization::kEnglish},
      {"", GameController::HINDI, true, GameController::HINDI, Localization::kEnglish},
      {"Klingon", GameController::HINDI, false, GameController::HINDI, Localization::kEnglish},
      {"hindi", GameController::ENGLISH, false, GameController::ENGLISH, Localization::kEnglish},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("configured \"") + c.configured + "\"");
    engine::ScopedLogCapture log;
    // Both states are set anew for each case, since each may have been changed by the one before.
    Localization::Shared().SetLanguage(Localization::kEnglish);
    engine::Settings::Shared().SetInt(GameController::USER_SELECTED_LANGUAGE, c.stored);

    EXPECT_EQ(app::ApplyStartLanguage(c.configured), c.accepted);
    EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::USER_SELECTED_LANGUAGE, -1), c.storedAfter);
    EXPECT_EQ(Localization::Shared().Language(), c.shownAfter);
    // The complaint appears exactly when the name is refused; the empty setting must stay silent.
    EXPECT_EQ(log.Contains("unknown language"), !c.accepted);
  }
}

TEST_F(StartLanguageTest, TheChoiceIsKeptForTheNextStart) {
  ASSERT_TRUE(app::ApplyStartLanguage(Localization::kHindi));
  engine::SingleInstances::ResetAll();  // a new start reads the stored file
  // The fallback of -1 is no language, so a choice that never reached the file cannot pass.
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::USER_SELECTED_LANGUAGE, -1), GameController::HINDI);
}

}  // namespace
