/*
 * Runs the translation lookup against small English and Hindi tables written to a temporary
 * folder. SetTableFolder points the object at them, SetLanguage picks the table, and Translate
 * returns the text or, failing that, the key itself. Listeners are told about a language change
 * once the new table is in use.
 */
#include "engine/Localization.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {
namespace {

class LocalizationTest : public ::testing::Test {
 protected:
  // The process id and a random number keep test runs side by side from sharing a folder, which
  // the destructor deletes whole.
  LocalizationTest()
      : mFolder(std::filesystem::temp_directory_path() /
                ("trivora-localization-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(mFolder);
    Write("English.json", R"({"play": "Play", "quit": "Quit", "count": 3})");
    Write("Hindi.json", "{\"play\": \"\xe0\xa4\x96\xe0\xa5\x87\xe0\xa4\xb2\xe0\xa5\x87\xe0\xa4\x82\"}");
    mLocalization.SetTableFolder(mFolder);
  }
  ~LocalizationTest() override { std::filesystem::remove_all(mFolder); }

  // ASSERT_TRUE needs a function returning void, so the constructor can't use it directly and goes
  // through this helper.
  void Write(const std::string& name, const std::string& text) { ASSERT_TRUE(AtomicFile::Write(mFolder / name, text)); }

  std::filesystem::path mFolder;
  Localization mLocalization;
};

TEST_F(LocalizationTest, TranslatesFromTheCurrentLanguageAndFallsBackToTheKey) {
  struct Case {
    const char* language;
    const char* key;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"English", "play", "Play"},
      {"English", "quit", "Quit"},
      {"English", "missing_key", "missing_key"},
      {"English", "count", "count"},  // not a text: skipped
      {"Hindi", "play", "\xe0\xa4\x96\xe0\xa5\x87\xe0\xa4\xb2\xe0\xa5\x87\xe0\xa4\x82"},
      {"Hindi", "quit", "quit"},  // only English has it: still the key, not the English text
  };
  for (const Case& c : cases) {
    // Choosing the language already in use also returns true, as the repeated English cases show.
    ASSERT_TRUE(mLocalization.SetLanguage(c.language));
    EXPECT_EQ(mLocalization.Translate(c.key), c.text) << c.language << " " << c.key;
  }
}

TEST_F(LocalizationTest, StartsInEnglish) {
  EXPECT_EQ(mLocalization.Language(), "English");
  EXPECT_EQ(mLocalization.Translate("play"), "Play");
}

TEST_F(LocalizationTest, UnknownLanguageWarnsAndUsesEnglish) {
  // Leaving English first makes the fallback a real change; otherwise the checks below would pass
  // even if the call did nothing.
  mLocalization.SetLanguage("Hindi");
  ScopedLogCapture log;
  EXPECT_FALSE(mLocalization.SetLanguage("Klingon"));
  EXPECT_EQ(mLocalization.Language(), "English");
  EXPECT_EQ(mLocalization.Translate("play"), "Play");
  EXPECT_TRUE(log.HasLine("Localization: unknown language \"Klingon\"; using English"));
}

// Three calls give two notices, because the second switch to Hindi changes nothing. The text seen
// last is "Quit", from the English table; under Hindi the listener saw the key "quit".
TEST_F(LocalizationTest, ListenersHearRealChangesOnlyUntilRemoved) {
  std::vector<std::string> heard;
  std::string textSeenByListener;
  const auto id = mLocalization.AddLanguageChangedListener([&](const std::string& language) {
    heard.push_back(language);
    textSeenByListener = mLocalization.Translate("quit");  // the new table is already in use
  });
  mLocalization.SetLanguage("Hindi");
  mLocalization.SetLanguage("Hindi");
  mLocalization.SetLanguage("English");
  EXPECT_EQ(heard, (std::vector<std::string>{"Hindi", "English"}));
  EXPECT_EQ(textSeenByListener, "Quit");

  mLocalization.RemoveLanguageChangedListener(id);
  mLocalization.SetLanguage("Hindi");
  EXPECT_EQ(heard.size(), 2u);
}

// A broken table and a missing one both leave the keys on screen, but each logs its own message.
TEST_F(LocalizationTest, MissingOrBrokenTablesShowKeys) {
  std::filesystem::remove(mFolder / "Hindi.json");
  Write("English.json", "{\"play\": ");
  ScopedLogCapture log;
  mLocalization.SetTableFolder(mFolder);  // drops the table read before
  EXPECT_EQ(mLocalization.Translate("play"), "play");
  EXPECT_TRUE(log.Contains("is not valid JSON"));
  mLocalization.SetLanguage("Hindi");
  EXPECT_EQ(mLocalization.Translate("play"), "play");
  EXPECT_TRUE(log.Contains("no table"));
}

TEST(LocalizationFolder, DefaultsToThePackagedTables) {
  // No folder is set here. Only the last part of the path is compared, as the rest depends on
  // where the assets lie.
  const Localization localization;
  EXPECT_EQ(localization.TableFolder().filename(), "localization");
}

}  // namespace
}  // namespace engine
