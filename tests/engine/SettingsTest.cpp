/*
 * Checks the key-value store that keeps its settings in one JSON file: it reads the file when
 * constructed and writes it again on each change. Most tests therefore change one store and build
 * a second on the same path to see what reached the disk. The rest put raw text, a folder or a
 * simulated read fault at that path first and check what the store loads, logs and leaves in
 * place. The log capture has to exist before the store is built, because load problems are
 * reported during construction.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/SingleInstance.h"

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // The process id and a random number make the folder name unique, so test runs going on side by
  // side do not share files.
  SettingsTest()
      : mFolder(std::filesystem::temp_directory_path() /
                ("trivora-settings-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))),
        mFile(mFolder / "settings.json") {
    std::filesystem::create_directories(mFolder);
  }
  // Runs after a failed test too, so no folder is left behind.
  ~SettingsTest() override { std::filesystem::remove_all(mFolder); }

  // A failed ASSERT returns only from this helper; the calling test is marked as failed but
  // carries on.
  void WriteRaw(const std::filesystem::path& file, const std::string& text) { ASSERT_TRUE(AtomicFile::Write(file, text)); }
  // Throws when the file cannot be read or is not JSON, which ends the calling test as a failure.
  nlohmann::json FileDocument() const { return nlohmann::json::parse(AtomicFile::Read(mFile).value()); }

  // Must stay declared before mFile, whose initializer uses it; members are initialized in order
  // of declaration.
  std::filesystem::path mFolder;
  std::filesystem::path mFile;
};

TEST_F(SettingsTest, ValuesSurviveAReload) {
  {
    Settings settings(mFile);
    settings.SetInt("PUZZLE_BEST_TIME", 73);
    settings.SetInt("NEGATIVE", -5);
    settings.SetFloat("MUSIC_VOLUME", 0.1f);
    // Quotes need escaping in JSON, and the last three bytes form one UTF-8 character; both must
    // come back unchanged.
    settings.SetString("USER_NAME", "Asha \"A\" \xe0\xa4\x85");
  }
  const Settings reloaded(mFile);
  EXPECT_EQ(reloaded.GetInt("PUZZLE_BEST_TIME"), 73);
  EXPECT_EQ(reloaded.GetInt("NEGATIVE"), -5);
  // Exact comparison is intended: the decimal written for a float must read back as the same
  // float.
  EXPECT_EQ(reloaded.GetFloat("MUSIC_VOLUME"), 0.1f);
  EXPECT_EQ(reloaded.GetString("USER_NAME"), "Asha \"A\" \xe0\xa4\x85");
}

TEST_F(SettingsTest, FileIsOneReadableJsonObjectWithNativeTypes) {
  Settings settings(mFile);
  settings.SetInt("MUTE_MUSIC", 1);
  settings.SetFloat("VOLUME", 0.1f);
  settings.SetString("NAME", "x");
  // The store is still alive here, so the values are in the file because each setter wrote them,
  // not because a destructor did.
  const nlohmann::json document = FileDocument();
  EXPECT_TRUE(document.at("MUTE_MUSIC").is_number_integer());
  EXPECT_TRUE(document.at("VOLUME").is_number_float());
  EXPECT_EQ(document.at("VOLUME").get<double>(), 0.1);  // shortest decimal, not 0.10000000149
  EXPECT_EQ(document.at("NAME"), "x");
}

TEST_F(SettingsTest, AbsentKeysAndKeysOfAnotherTypeGiveTheDefault) {
  Settings settings(mFile);
  settings.SetInt("AN_INT", 4);
  settings.SetFloat("A_FLOAT", 2.0f);  // stays a float although it is whole
  settings.SetString("A_STRING", "7");
  const Settings reloaded(mFile);
  // Runs the same checks on the live store and on one read from the file, since the type of a
  // value must hold in both. The cast gives both pointers one type, without which the list's type
  // could not be deduced.
  for (const Settings* store : {static_cast<const Settings*>(&settings), &reloaded}) {
    EXPECT_EQ(store->GetInt("ABSENT", 9), 9);
    EXPECT_EQ(store->GetInt("A_FLOAT", 9), 9);
    EXPECT_EQ(store->GetInt("A_STRING", 9), 9);
    EXPECT_EQ(store->GetFloat("AN_INT", 1.5f), 1.5f);
    EXPECT_EQ(store->GetFloat("A_STRING", 1.5f), 1.5f);
    EXPECT_EQ(store->GetFloat("A_FLOAT", 1.5f), 2.0f);
    EXPECT_EQ(store->GetString("AN_INT", "d"), "d");
    EXPECT_EQ(store->GetString("A_FLOAT", "d"), "d");
    EXPECT_EQ(store->GetInt("ABSENT"), 0);
    EXPECT_EQ(store->GetString("ABSENT"), "");
  }
}

TEST_F(SettingsTest, SettingAKeyAgainWithAnotherTypeReplacesIt) {
  Settings settings(mFile);
  settings.SetInt("KEY", 3);
  settings.SetString("KEY", "three");
  // The old integer is gone rather than kept beside the string, so asking for an int gives the
  // default.
  EXPECT_EQ(settings.GetInt("KEY", -1), -1);
  EXPECT_EQ(Settings(mFile).GetString("KEY"), "three");
}

TEST_F(SettingsTest, DeletingKeysIsWrittenToo) {
  {
    Settings settings(mFile);
    settings.SetInt("FIRST_ROUND", 1);
    settings.SetInt("KEEP", 2);
    EXPECT_TRUE(settings.HasKey("FIRST_ROUND"));
    settings.DeleteKey("FIRST_ROUND");
    // Deleting a key that was never set must do nothing and leave the others alone.
    settings.DeleteKey("NEVER_SET");
    EXPECT_FALSE(settings.HasKey("FIRST_ROUND"));
  }
  Settings reloaded(mFile);
  EXPECT_FALSE(reloaded.HasKey("FIRST_ROUND"));
  EXPECT_TRUE(reloaded.HasKey("KEEP"));
  reloaded.DeleteAll();
  EXPECT_FALSE(reloaded.HasKey("KEEP"));
  // Deleting everything leaves a file with an empty object, not a missing file.
  EXPECT_EQ(FileDocument(), nlohmann::json::object());
}

TEST_F(SettingsTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  ScopedLogCapture log;
  const Settings settings(mFile);
  EXPECT_FALSE(settings.HasKey("ANY"));
  EXPECT_EQ(log.sink().CountContaining("Settings"), 0);
  EXPECT_FALSE(std::filesystem::exists(mFile));  // nothing written until something changes
}

TEST_F(SettingsTest, NonFiniteFloatsAreRefused) {
  Settings settings(mFile);
  settings.SetFloat("VOLUME", 0.5f);
  ScopedLogCapture log;
  // JSON has no way to write NaN or infinity, so such a value is turned away and the earlier 0.5
  // stays, in the file as well.
  settings.SetFloat("VOLUME", std::numeric_limits<float>::quiet_NaN());
  settings.SetFloat("VOLUME", std::numeric_limits<float>::infinity());
  EXPECT_EQ(log.sink().CountContaining("non-finite"), 2);
  EXPECT_EQ(Settings(mFile).GetFloat("VOLUME"), 0.5f);
}

TEST_F(SettingsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  // The first two do not parse. The last two are valid JSON but not an object, and must be treated
  // the same way.
  const std::vector<std::string> badFiles = {"{\"MUTE_MUSIC\": 1", "not json at all", "[1, 2, 3]", "\"text\""};
  for (const std::string& bad : badFiles) {
    SCOPED_TRACE(bad);
    // Each case needs an empty folder: a copy left by the previous one would push this one to a
    // numbered name.
    std::filesystem::remove_all(mFolder);
    std::filesystem::create_directories(mFolder);
    WriteRaw(mFile, bad);
    ScopedLogCapture log;
    Settings settings(mFile);
    EXPECT_FALSE(settings.HasKey("MUTE_MUSIC"));
    ASSERT_EQ(log.sink().Entries().size(), 1u);
    EXPECT_EQ(log.sink().Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("settings.json.corrupt"));
    // The damaged file is kept for a person to look at.
    EXPECT_EQ(AtomicFile::Read(mFolder / "settings.json.corrupt"), bad);
    // The damaged file was moved, not copied, which leaves the path free for the next write.
    EXPECT_FALSE(std::filesystem::exists(mFile));
    settings.SetInt("MUTE_MUSIC", 1);
    EXPECT_EQ(Settings(mFile).GetInt("MUTE_MUSIC"), 1);
  }
}

TEST_F(SettingsTest, EveryDamagedFileKeepsItsOwnCopy) {
  WriteRaw(mFile, "first damage");
  { const Settings settings(mFile); }
  // The first store moved its file away, so this writes a new one at the same path. Its copy must
  // get a numbered name instead of replacing the first.
  WriteRaw(mFile, "second damage");
  { const Settings settings(mFile); }
  EXPECT_EQ(AtomicFile::Read(mFolder / "settings.json.corrupt"), "first damage");
  EXPECT_EQ(AtomicFile::Read(mFolder / "settings.json.corrupt-1"), "second damage");
}

TEST_F(SettingsTest, ValuesOfOtherTypesInTheFileAreSkippedWithAWarning) {
  // A boolean, a null and a list have no matching getter. They are left out one by one, and the
  // good values on either side still load.
  WriteRaw(mFile, R"({"GOOD": 5, "FLAG": true, "NOTHING": null, "LIST": [1], "FINE": "ok"})");
  ScopedLogCapture log;
  const Settings settings(mFile);
  EXPECT_EQ(settings.GetInt("GOOD"), 5);
  EXPECT_EQ(settings.GetString("FINE"), "ok");
  for (const char* skipped : {"FLAG", "NOTHING", "LIST"}) {
    EXPECT_FALSE(settings.HasKey(skipped)) << skipped;
    EXPECT_TRUE(log.Contains(std::string("\"") + skipped + "\"")) << skipped;
  }
}

// A number beyond its type is brought to the nearest value of the type and
// reported, and it is still there after the next write (it used to vanish).
TEST_F(SettingsTest, NumbersOutOfRangeAreClampedReportedAndKept) {
  constexpr int kMaxInt = std::numeric_limits<int>::max();
  constexpr int kMinInt = std::numeric_limits<int>::min();
  constexpr float kMaxFloat = std::numeric_limits<float>::max();
  // The numbers fail in different ways: 99999999999 is beyond int, 18446744073709551615 is beyond
  // a signed 64-bit integer too, 1e300 fits a double but not a float, and 1e999 does not fit a
  // double either.
  const struct {
    const char* key;
    const char* stored;
    bool isInt;
    // A double holds the limits of both int and float exactly, so casting back for the comparison
    // loses nothing.
    double loaded;
  } cases[] = {
      {"HUNDRED_ROUNDS_STEPS_REPORTED", "99999999999", true, kMaxInt},
      {"FIRST_ROUND", "-99999999999", true, kMinInt},
      {"RATING_REQUESTED", "18446744073709551615", true, kMaxInt},
      {"PUZZLE_BEST_TIME", "1e300", false, kMaxFloat},
      {"AD_SAVED_TIMESTAMP", "-3.5e38", false, -kMaxFloat},
      {"PUZZLE_TIMER_VALUE", "1e999", false, kMaxFloat},  // beyond any number: no longer loses the file
      {"MUSIC_VOLUME", "-1e999", false, -kMaxFloat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Built as text because a JSON library could not hold 1e999 as a number to write it out. The
    // two ordinary keys show that one bad number does not cost its neighbours.
    WriteRaw(mFile, std::string(R"({"MUTE_MUSIC": 1, "USER_NAME": "Ravi", ")") + c.key + "\": " + c.stored + "}");
    ScopedLogCapture log;
    {
      Settings settings(mFile);
      EXPECT_EQ(settings.GetInt("MUTE_MUSIC"), 1);
      EXPECT_EQ(settings.GetString("USER_NAME"), "Ravi");
      if (c.isInt) {
        EXPECT_EQ(settings.GetInt(c.key, 7), static_cast<int>(c.loaded));
      } else {
        EXPECT_EQ(settings.GetFloat(c.key, 7.0f), static_cast<float>(c.loaded));
      }
      // Exactly one entry: the out-of-range key is reported once and the other two load silently.
      ASSERT_EQ(log.sink().Entries().size(), 1u);
      EXPECT_EQ(log.sink().Entries()[0].level, LogLevel::Warning);
      EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\" in " + mFile.string() + " is out of range"));
      // Changing another key writes the whole store again, so the clamped value survives only if
      // it was kept in memory.
      settings.SetInt("MUTE_MUSIC", 0);
    }
    const Settings reloaded(mFile);
    EXPECT_EQ(reloaded.GetInt("MUTE_MUSIC", -1), 0);
    if (c.isInt) {
      EXPECT_EQ(reloaded.GetInt(c.key, 7), static_cast<int>(c.loaded));
    } else {
      EXPECT_EQ(reloaded.GetFloat(c.key, 7.0f), static_cast<float>(c.loaded));
    }
  }
}

TEST_F(SettingsTest, ClampingBringsAValueIntoItsRangeOnlyWhenItIsOutside) {
  Settings settings(mFile);
  settings.SetInt("STEPS", -4);
  settings.SetInt("FLAG", 1);
  settings.SetFloat("BEST", 1500.0f);
  settings.SetString("NAME", "12");
  // The order of the cases matters: the first "BEST" brings 1500 down to 999, and the second finds
  // 999 on the upper bound and must leave it. The field after is compared only where a change is
  // expected.
  const struct {
    const char* key;
    bool isInt;
    double min, max;
    bool changed;
    double after;
  } cases[] = {
      {"STEPS", true, 0, 100, true, 0},     {"FLAG", true, 0, 1, false, 1},
      {"BEST", false, 0, 999, true, 999},   {"BEST", false, 0, 999, false, 999},
      {"NAME", true, 0, 5, false, 0},       {"ABSENT", true, 0, 5, false, 0},
      {"FLAG", false, 0, 0.5, false, 1},  // an integer is not clamped as a float
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // A new capture for each case, so the count below covers one call: a change logs one entry, no
    // change logs none.
    ScopedLogCapture log;
    const bool changed = c.isInt ? settings.ClampInt(c.key, static_cast<int>(c.min), static_cast<int>(c.max))
                                 : settings.ClampFloat(c.key, static_cast<float>(c.min), static_cast<float>(c.max));
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(log.sink().Entries().size(), c.changed ? 1u : 0u);
    if (c.changed) {
      // Read from the file, so a clamp must be written out like any other change.
      const Settings reloaded(mFile);
      if (c.isInt) {
        EXPECT_EQ(reloaded.GetInt(c.key), static_cast<int>(c.after));
      } else {
        EXPECT_EQ(reloaded.GetFloat(c.key), static_cast<float>(c.after));
      }
    }
  }
  EXPECT_EQ(settings.GetString("NAME"), "12");
  // Clamping a key that is not there must not create it with a value from the range.
  EXPECT_FALSE(settings.HasKey("ABSENT"));
}

// A file that is there but cannot be read may hold every first-time flag,
// best time and achievement step: never written over; the run keeps its
// settings in memory, and a later start without the fault has them all.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string original = "{\"FIRST_SIGNIN\": 1, \"PUZZLE_BEST_TIME\": 61.5}";
  WriteRaw(mFile, original);
  {
    // The fault lasts until the end of this block, so the store inside cannot read the file while
    // the checks after the block can.
    const AtomicFile::ScopedReadFault fault(mFile, EIO);
    ScopedLogCapture log;
    Settings settings(mFile);
    EXPECT_FALSE(settings.HasKey("FIRST_SIGNIN"));
    ASSERT_FALSE(log.sink().Entries().empty());
    EXPECT_EQ(log.sink().Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(mFile.string() + " is there but cannot be read (" + std::strerror(EIO) + ")"));
    // Each kind of change is tried, since any one of them writing would replace the original. Five
    // changes still give a single message about memory.
    settings.SetInt("FIRST_SIGNIN", 0);
    settings.SetInt("MUTE_MUSIC", 1);
    settings.DeleteKey("MUTE_MUSIC");
    settings.DeleteAll();
    settings.SetFloat("PUZZLE_BEST_TIME", 80.0f);
    EXPECT_EQ(settings.GetFloat("PUZZLE_BEST_TIME"), 80.0f);  // in memory for the run
    EXPECT_EQ(log.sink().CountContaining("changes are kept in memory only"), 1);
    EXPECT_EQ(AtomicFile::ReadWhole(mFolder / "settings.json").outcome, AtomicFile::ReadResult::Outcome::Unreadable);
  }
  // Compared as text, so even a rewrite with equal values but other formatting would fail.
  EXPECT_EQ(AtomicFile::Read(mFile), original);
  const Settings later(mFile);
  EXPECT_EQ(later.GetInt("FIRST_SIGNIN"), 1);
  EXPECT_EQ(later.GetFloat("PUZZLE_BEST_TIME"), 61.5f);
}

TEST_F(SettingsTest, AFolderInPlaceOfTheFileIsReportedAndLeftAlone) {
  // Creating a folder below mFile makes the settings path itself a folder, and one that is not
  // empty.
  std::filesystem::create_directories(mFile / "inside");
  ScopedLogCapture log;
  Settings settings(mFile);
  EXPECT_TRUE(log.Contains("is there but cannot be read (it is a folder)"));
  settings.SetInt("FIRST_ROUND", 1);
  EXPECT_EQ(settings.GetInt("FIRST_ROUND"), 1);
  EXPECT_TRUE(std::filesystem::is_directory(mFile / "inside"));
  // The folder is the only entry, so neither a temporary file nor a moved copy was made beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder), std::filesystem::directory_iterator()), 1);
  EXPECT_FALSE(log.Contains("rename"));  // not even tried
}

TEST_F(SettingsTest, AWriteInterruptedByACrashLeavesThePreviousSettings) {
  {
    Settings settings(mFile);
    settings.SetInt("PUZZLE_BEST_TIME", 42);
    settings.SetString("USER_NAME", "Ravi");
  }
  // What a crash between writing the temporary file and renaming it leaves:
  // half a document beside the intact old one.
  WriteRaw(mFolder / (AtomicFile::TempPrefixFor(mFile) + "a1B2c3"), "{\"PUZZLE_BEST_TIME\": 7, \"USER_NA");
  ScopedLogCapture log;
  Settings reloaded(mFile);
  EXPECT_EQ(reloaded.GetInt("PUZZLE_BEST_TIME"), 42);
  EXPECT_EQ(reloaded.GetString("USER_NAME"), "Ravi");
  // A leftover temporary file is no fault of the settings, so the load says nothing about it.
  EXPECT_EQ(log.sink().CountContaining("Settings"), 0);
  // And the store keeps working.
  reloaded.SetInt("PUZZLE_BEST_TIME", 40);
  EXPECT_EQ(Settings(mFile).GetInt("PUZZLE_BEST_TIME"), 40);
}

TEST_F(SettingsTest, SharedStoreLivesInTheDataFolder) {
  DataFolder::SetOverride(mFolder / "data");
  Settings::Shared().SetInt("FIRST_ROUND", 1);
  EXPECT_EQ(Settings::Shared().File(), mFolder / "data" / "settings.json");
  EXPECT_EQ(Settings(mFolder / "data" / "settings.json").GetInt("FIRST_ROUND"), 1);

  // After a reset the shared store is read again from the (new) folder.
  DataFolder::SetOverride(mFolder / "other");
  // The shared store keeps the file it was made with, so changing the folder takes effect only
  // once the instance is forgotten.
  SingleInstances::ResetAll();
  EXPECT_FALSE(Settings::Shared().HasKey("FIRST_ROUND"));
  // Forgetting the store alone reads it again too.
  DataFolder::SetOverride(mFolder / "data");
  SingleInstance<Settings>::Forget();
  EXPECT_EQ(Settings::Shared().GetInt("FIRST_ROUND"), 1);
  // The override applies to the whole process and would otherwise go on naming a folder that the
  // fixture is about to delete.
  DataFolder::ClearOverride();
}

}  // namespace
}  // namespace engine
