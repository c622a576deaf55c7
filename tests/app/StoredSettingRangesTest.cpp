// The stored settings the game counts with are brought into their ranges
// at start, each change said in the log and written back; the others, and
// values already in range, are left exactly as they are. The game's table of
// stored settings lists every key once, each default within its range.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <variant>

#include "app/StoredSettingRanges.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "puzzle/CONSTANTS.h"

namespace {

// Gives each test a settings file in a folder of its own. The process id and a random number in
// the name keep test processes that run side by side apart.
class StoredSettingRangesTest : public ::testing::Test {
 protected:
  StoredSettingRangesTest()
      : mFolder(std::filesystem::temp_directory_path() / ("trivora-setting-ranges-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(std::random_device{}()))),
        mFile(mFolder / "settings.json") {
    std::filesystem::create_directories(mFolder);
  }
  ~StoredSettingRangesTest() override { std::filesystem::remove_all(mFolder); }

  // The temporary stream closes at the end of the statement, so the text is in the file before a
  // Settings object opens it. Any earlier content is replaced.
  void WriteSettings(const std::string& text) const { std::ofstream(mFile) << text; }

  // Declared before mFile, which is built from it; members are initialised in this order.
  std::filesystem::path mFolder;
  std::filesystem::path mFile;
};

TEST_F(StoredSettingRangesTest, OutOfRangeValuesAreClampedAndWrittenBack) {
  // The stored value is text so that it goes into the JSON unchanged, and expected is a double so
  // that one column serves both int and float settings. The two int extremes check that clamping
  // copes with the ends of the type.
  const struct {
    const char* key;
    const char* stored;
    bool isInt;
    double expected;
  } cases[] = {
      {"HUNDRED_ROUNDS_STEPS_REPORTED", "-2147483648", true, 0},
      {"THOUSAND_ANSWERS_STEPS_REPORTED", "2147483647", true, 999999999},
      {"LOGGED_IN_TEN_STEPS_REPORTED", "-1", true, 0},
      {"FIRST_TEN_ACHIEVEMENT_UNLOCKED", "7", true, 1},
      {"EXPERT_STARTER_ACHIEVEMENT_UNLOCKED", "-3", true, 0},
      {"FIRST_SIGNIN", "2", true, 1},
      {CONSTANTS::PUZZLE_BEST_TIME, "-5.5", false, 0.0},
      {CONSTANTS::PUZZLE_TIMER_VALUE, "3e38", false, CONSTANTS::kNoBestTime},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // For FIRST_SIGNIN this writes {"MUTE_MUSIC": 7, "FIRST_SIGNIN": 2}. The first entry is there
    // to show that a setting without a range is passed over.
    WriteSettings(std::string(R"({"MUTE_MUSIC": 7, ")") + c.key + "\": " + c.stored + "}");
    engine::ScopedLogCapture log;
    {
      engine::Settings settings(mFile);
      // The result counts changed settings: one for the tested key and none for MUTE_MUSIC.
      EXPECT_EQ(app::ClampStoredSettings(settings), 1);
      EXPECT_EQ(log.sink().CountContaining(std::string("\"") + c.key + "\" = "), 1);
    }
    // A second object reads the file after the first is gone, so the clamped value must have
    // reached the disk and not just memory.
    const engine::Settings reloaded(mFile);  // written back
    if (c.isInt) {
      // The fallback of -99 matches no expected value, so a key that vanished from the file fails
      // here.
      EXPECT_EQ(reloaded.GetInt(c.key, -99), static_cast<int>(c.expected));
    } else {
      EXPECT_EQ(reloaded.GetFloat(c.key, -99.0f), static_cast<float>(c.expected));
    }
    EXPECT_EQ(reloaded.GetInt("MUTE_MUSIC"), 7);  // any value is a valid music setting
  }
}

TEST_F(StoredSettingRangesTest, ValuesInRangeAreLeftAsTheyAre) {
  // Covers the upper and lower parts of the ranges, whole and fractional numbers, and one entry
  // stored as the text "9", which must be neither converted nor counted as a change.
  const std::string text =
      R"({"HUNDRED_ROUNDS_STEPS_REPORTED": 120, "FIRST_ROUND_ACHIEVEMENT_UNLOCKED": 1, "FIRST_ROUND": 0,)"
      R"( "PUZZLE_BEST_TIME": 61.5, "PUZZLE_TIMER_VALUE": 999999999.0, "BEGINNERS_TEN_STEPS_REPORTED": "9"})";
  WriteSettings(text);
  engine::ScopedLogCapture log;
  engine::Settings settings(mFile);
  EXPECT_EQ(app::ClampStoredSettings(settings), 0);
  EXPECT_TRUE(log.sink().Entries().empty());
  std::ifstream in(mFile);
  const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Comparing the raw text also catches a rewrite with the same values, since key order or spacing
  // could differ.
  EXPECT_EQ(after, text);  // not even rewritten
  EXPECT_EQ(settings.GetFloat(CONSTANTS::PUZZLE_BEST_TIME), 61.5f);
}

TEST_F(StoredSettingRangesTest, EveryKeyIsDeclaredOnceWithADefaultInItsRange) {
  std::set<std::string> keys;
  for (const app::AnyStoredSetting& setting : app::GameStoredSettings()) {
    const std::string key = app::KeyOf(setting);
    SCOPED_TRACE(key);
    EXPECT_FALSE(key.empty());
    // insert reports false in its second member when the key is already in the set.
    EXPECT_TRUE(keys.insert(key).second) << "declared twice";
    std::visit(
        [](const auto* declared) {
          // For text settings this branch is discarded at compile time, so nothing in it has to
          // make sense for a string.
          if constexpr (!std::is_same_v<std::decay_t<decltype(*declared)>, engine::StoredSetting<std::string>>) {
            // The range is optional; a setting without one passes with no further check.
            if (const auto& range = declared->range()) {
              EXPECT_LE(range->min, range->max);
              EXPECT_GE(declared->defaultValue(), range->min) << "a fresh game would read a value start-up refuses";
              EXPECT_LE(declared->defaultValue(), range->max) << "a fresh game would read a value start-up refuses";
            }
          }
        },
        setting);
  }
}

// Each ranged setting, one step past either end of its range, comes back at
// that end; the ones without a range keep whatever is stored.
TEST_F(StoredSettingRangesTest, EveryRangedSettingRejectsAValueJustOutsideIt) {
  for (const app::AnyStoredSetting& setting : app::GameStoredSettings()) {
    const std::string key = app::KeyOf(setting);
    SCOPED_TRACE(key);
    // The visitor picks the int or float probe by the setting's declared type; a text setting
    // matches neither branch and writes nothing.
    std::visit(
        [&](const auto* declared) {
          using Declared = std::decay_t<decltype(*declared)>;
          if constexpr (std::is_same_v<Declared, engine::StoredSetting<int>>) {
            const auto& range = declared->range();
            // A range of 0 to 1 is probed with -1 and 2, which must come back as 0 and 1. The step
            // needs bounds that are not the extremes of int. Without a range, two billion either
            // way still fits a 32-bit int and must survive unchanged.
            const int below = range ? range->min - 1 : -2000000000;
            const int above = range ? range->max + 1 : 2000000000;
            for (const int stored : {below, above}) {
              WriteSettings("{\"" + key + "\": " + std::to_string(stored) + "}");
              engine::Settings settings(mFile);
              EXPECT_EQ(app::ClampStoredSettings(settings), range ? 1 : 0);
              const int expected = !range ? stored : stored == below ? range->min : range->max;
              // Read through a new object, so the value comes from the file. The fallback of 12345
              // shows up if the key is missing.
              EXPECT_EQ(engine::Settings(mFile).GetInt(key, 12345), expected);
            }
          } else if constexpr (std::is_same_v<Declared, engine::StoredSetting<float>>) {
            const auto& range = declared->range();
            const float below = range ? range->min - 1.0f : -3.0e38f;
            // Adding 1 alone can be lost on a large float: near 999999999 neighbouring floats are
            // 64 apart. Doubling first puts the probe clearly past the end, and the 1 covers a
            // maximum of 0.
            const float above = range ? range->max * 2.0f + 1.0f : 3.0e38f;
            for (const float stored : {below, above}) {
              WriteSettings("{\"" + key + "\": " + std::to_string(stored) + "}");
              engine::Settings settings(mFile);
              EXPECT_EQ(app::ClampStoredSettings(settings), range ? 1 : 0);
              // Without a range, the expected value is what this object reads after clamping; a
              // new object must then read the same from the file.
              const float expected = !range ? settings.GetFloat(key, 0.0f) : stored == below ? range->min : range->max;
              EXPECT_EQ(engine::Settings(mFile).GetFloat(key, 12345.0f), expected);
            }
          }
        },
        setting);
  }
}

}  // namespace
