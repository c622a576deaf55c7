/*
 * Checks how a key becomes the text on screen: it is looked up in the current language's table,
 * falls back to the key itself, and in Hindi is converted to font codes. The fixture writes two
 * small tables to a temporary folder and hands its own localization, settings and conversion cache
 * to a Translation, so its tests stay clear of the shared stores. Each test first sets a language
 * or a stored setting and then asks the Translation. The last test builds a Translation without
 * arguments, which works on the shared localization and settings, so it redirects the data folder
 * first and restores the shared state at its end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "shell/Translation.h"
#include "shell/UnicodeToKrutidevCache.h"

namespace {

// The process id and a random number keep test processes running side by side out of each other's
// folders. The caller has to delete the folder.
std::filesystem::path FreshFolder(const std::string& prefix) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 (prefix + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  return folder;
}

class TranslationTest : public ::testing::Test {
 protected:
  TranslationTest() {
    engine::Log::SetStderrEnabled(false);  // the English line is expected
    Write("English.json", R"({"play": "Play", "quit": "Quit?"})");
    // The longer raw-string delimiter is needed because the title ends in a bracket followed by a
    // quote, which would close a plain R"(...)" literal early.
    Write("Hindi.json", R"json({"play": "खेलें", "title": "भारत (नक्शा)"})json");
    // Set once both tables are on disk, so it does not matter when they are read.
    mLocalization.SetTableFolder(mFolder);
  }
  ~TranslationTest() override {
    std::filesystem::remove_all(mFolder);
    engine::Log::SetStderrEnabled(true);
  }

  // A void function of its own, because gtest's ASSERT macros return from the enclosing function
  // and cannot stand directly in a constructor.
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(engine::AtomicFile::Write(mFolder / name, text));
  }

  // The order of these members matters: the settings path is built from the folder, and the
  // Translation takes the three objects declared before it.
  const std::filesystem::path mFolder = FreshFolder("trivora-translation-");
  engine::Localization mLocalization;
  engine::Settings mSettings{mFolder / "settings.json"};
  UnicodeToKrutidevCache mConversions;
  Translation mTranslation{mLocalization, mSettings, &mConversions};
};

TEST_F(TranslationTest, LooksUpTheCurrentLanguageAndConvertsOnlyHindi) {
  struct Case {
    const char* language;
    const char* key;
    const char* text;
  };
  // The Hindi results are font codes, not Unicode: in the title the round brackets come out as
  // U+00BC and U+00BD. An English text passes through unchanged.
  const std::vector<Case> cases = {
      {"English", "play", "Play"},
      {"English", "quit", "Quit?"},  // English texts keep their punctuation
      {"English", "next_box", "next_box"},
      {"Hindi", "play", "[ksysa"},  // खेलें
      {"Hindi", "title", "Hkkjr \u00bcuD'kk\u00bd"},
      {"Hindi", "next_box", "ne\u00dbt_bo\u00db"},  // the key, converted like any Hindi text
      {"Hindi", "quit", "quit"},                    // only English has it: the key
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(mLocalization.SetLanguage(c.language));
    EXPECT_EQ(mTranslation.getLocaleSpecificTranslation(c.key), c.text) << c.language << " " << c.key;
  }
}

// A caption drawn every frame is looked up every frame; in Hindi it is
// converted once, and an English lookup converts nothing.
TEST_F(TranslationTest, ConvertsAHindiTextLookedUpEveryFrameOnce) {
  ASSERT_TRUE(mLocalization.SetLanguage("English"));
  for (int frame = 0; frame < 60; ++frame) EXPECT_EQ(mTranslation.getLocaleSpecificTranslation("play"), "Play");
  EXPECT_EQ(mConversions.conversions(), 0u);
  ASSERT_TRUE(mLocalization.SetLanguage("Hindi"));
  for (int frame = 0; frame < 60; ++frame) {
    EXPECT_EQ(mTranslation.getLocaleSpecificTranslation("play"), "[ksysa");
    EXPECT_EQ(mTranslation.getLocaleSpecificTranslation("title"), "Hkkjr \u00bcuD'kk\u00bd");
  }
  // 120 lookups but two distinct texts, so two conversions; the count was still zero after the
  // English frames.
  EXPECT_EQ(mConversions.conversions(), 2u);
}

TEST_F(TranslationTest, SetLocaleFollowsTheStoredLanguage) {
  struct Case {
    const char* what;
    bool stored;
    int value;
    const char* language;
  };
  // Only a missing value or 0 selects English; each other number tried, negative included, selects
  // Hindi.
  const std::vector<Case> cases = {
      {"nothing stored", false, 0, "English"},      {"English stored", true, 0, "English"},
      {"Hindi stored", true, 1, "Hindi"},           {"any other value is Hindi", true, 2, "Hindi"},
      {"negative is Hindi too", true, -1, "Hindi"},
  };
  const std::string englishLine = "We are using English localization settings ";
  for (const Case& c : cases) {
    // Start from the other language so that the call has to change it.
    mLocalization.SetLanguage(std::string(c.language) == "Hindi" ? "English" : "Hindi");
    if (c.stored) {
      mSettings.SetInt(Translation::kUserSelectedLanguageKey, c.value);
    } else {
      // All rows share mSettings, so a row with nothing stored must remove what an earlier one may
      // have left.
      mSettings.DeleteKey(Translation::kUserSelectedLanguageKey);
    }
    // Created anew for each row, just before the call, so an English line logged by an earlier row
    // cannot be found in a Hindi one.
    engine::ScopedLogCapture log;
    mTranslation.setLocale();
    EXPECT_EQ(mLocalization.Language(), c.language) << c.what;
    EXPECT_EQ(log.HasLine(englishLine), std::string(c.language) == "English") << c.what;
  }
}

TEST_F(TranslationTest, OnlyAStoredOneMutesTheMusic) {
  struct Case {
    bool stored;
    int value;
    bool muted;
  };
  // Unlike the language setting, where 2 still counts as Hindi, a stored 2 leaves the music on.
  const std::vector<Case> cases = {{false, 0, false}, {true, 0, false}, {true, 1, true}, {true, 2, false}};
  for (const Case& c : cases) {
    if (c.stored) {
      mSettings.SetInt(Translation::kMuteMusicKey, c.value);
    } else {
      mSettings.DeleteKey(Translation::kMuteMusicKey);
    }
    EXPECT_EQ(mTranslation.isMusicMuted(), c.muted) << "stored " << c.stored << " value " << c.value;
  }
}

// The controller's lookup: the shared localization layer with the packaged
// tables, and the shared settings store of the data folder.
TEST(TranslationSharedTest, UsesTheGamesLocalizationAndSettings) {
  engine::ScopedLogCapture quiet;
  engine::Log::SetStderrEnabled(false);
  const std::filesystem::path folder = FreshFolder("trivora-translation-shared-");
  // Comes before the shared settings are written, so the values go to the temporary folder and not
  // to the player's own data.
  engine::DataFolder::SetOverride(folder);
  engine::Settings::Shared().SetInt(Translation::kUserSelectedLanguageKey, 1);
  engine::Settings::Shared().SetInt(Translation::kMuteMusicKey, 1);

  const Translation translation;
  translation.setLocale();
  EXPECT_EQ(engine::Localization::Shared().Language(), "Hindi");
  EXPECT_EQ(translation.getLocaleSpecificTranslation("Agra"), "vkxjk");  // आगरा
  EXPECT_TRUE(translation.isMusicMuted());

  // setLocale reads the stored value again at each call, so the same Translation object switches
  // back to English.
  engine::Settings::Shared().SetInt(Translation::kUserSelectedLanguageKey, 0);
  translation.setLocale();
  EXPECT_EQ(translation.getLocaleSpecificTranslation("Agra"), "Agra");

  // The shared localization outlives this test, so its language is put back, and the override is
  // lifted before its folder is deleted.
  engine::Localization::Shared().SetLanguage(engine::Localization::kEnglish);
  engine::DataFolder::ClearOverride();
  std::filesystem::remove_all(folder);
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
