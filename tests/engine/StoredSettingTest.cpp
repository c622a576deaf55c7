// A stored-setting declaration reads and writes its key with its type and
// default, and brings a stored number into its range only when it has one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SingleInstance.h"
#include "engine/StoredSetting.h"

namespace engine {
namespace {

// The default -1 lies outside the range 0..1 on purpose of the tests: reading an absent key gives
// -1, and Clamp must not turn that default into a stored 0.
constexpr StoredSetting<int> kFlag{"TEST_FLAG", -1, {0, 1}};
// Declared without a range, so Clamp has no bounds to apply and must leave even extreme values
// alone.
constexpr StoredSetting<int> kCount{"TEST_COUNT", 7};
constexpr StoredSetting<float> kSeconds{"TEST_SECONDS", 2.5f, {0.0f, 60.0f}};
constexpr StoredSetting<std::string> kName{"TEST_NAME", "nobody"};

class StoredSettingTest : public ::testing::Test {
 protected:
  // The process id and a random number go into the folder name so that test runs at the same time
  // don't share a settings file. mFolder must stay declared before mFile, because members are
  // initialised in declaration order and mFile is built from mFolder.
  StoredSettingTest()
      : mFolder(std::filesystem::temp_directory_path() / ("trivora-stored-setting-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(std::random_device{}()))),
        mFile(mFolder / "settings.json") {
    std::filesystem::create_directories(mFolder);
  }
  ~StoredSettingTest() override { std::filesystem::remove_all(mFolder); }

  std::filesystem::path mFolder;
  std::filesystem::path mFile;
};

TEST_F(StoredSettingTest, ReadsTheDefaultUntilAValueOfItsTypeIsStored) {
  Settings settings(mFile);
  EXPECT_EQ(kFlag.Get(settings), -1);
  EXPECT_EQ(kSeconds.Get(settings), 2.5f);
  EXPECT_EQ(kName.Get(settings), "nobody");

  // Another type under the key reads as the default, as the store does.
  settings.SetString(kFlag.key(), "1");
  // Numbers are not converted between types: the integer 30 under a float key must read as the
  // default 2.5, not as 30.0.
  settings.SetInt(kSeconds.key(), 30);
  settings.SetFloat(kName.key(), 1.0f);
  EXPECT_EQ(kFlag.Get(settings), -1);
  EXPECT_EQ(kSeconds.Get(settings), 2.5f);
  EXPECT_EQ(kName.Get(settings), "nobody");

  // Set replaces a value of the wrong type, after which Get returns the new one. 42.25 has an
  // exact binary form, so comparing floats for equality is sound here.
  kFlag.Set(settings, 1);
  kSeconds.Set(settings, 42.25f);
  kName.Set(settings, "Asha");
  EXPECT_EQ(kFlag.Get(settings), 1);
  EXPECT_EQ(kSeconds.Get(settings), 42.25f);
  EXPECT_EQ(kName.Get(settings), "Asha");
}

TEST_F(StoredSettingTest, WritesUnderItsKeyWithItsType) {
  {
    // The inner scope ends this store before the file is opened again, so the values below can
    // come only from disk.
    Settings settings(mFile);
    kCount.Set(settings, 12);
    kSeconds.Set(settings, 3.5f);
    kName.Set(settings, "Ravi");
  }
  const Settings reloaded(mFile);
  // Reading through the plain getters with literal keys checks the stored name and type
  // independently of the declarations. The fallbacks differ from the stored values, so a missing
  // key would fail.
  EXPECT_EQ(reloaded.GetInt("TEST_COUNT", 0), 12);
  EXPECT_EQ(reloaded.GetFloat("TEST_SECONDS", 0.0f), 3.5f);
  EXPECT_EQ(reloaded.GetString("TEST_NAME"), "Ravi");
}

TEST_F(StoredSettingTest, WithoutAStoreItUsesTheSharedOne) {
  // The override comes before Forget, so that the shared store used next works in the test's own
  // folder. At the end the order is the same in spirit: the store is forgotten first, then the
  // override is lifted, so later tests don't meet this one's values.
  DataFolder::SetOverride(mFolder / "data");
  SingleInstance<Settings>::Forget();
  kCount.Set(3);
  EXPECT_EQ(kCount.Get(), 3);
  // A second store opened on the expected path shows that the value reached the file, not just the
  // shared store's memory.
  EXPECT_EQ(Settings(mFolder / "data" / "settings.json").GetInt("TEST_COUNT", 0), 3);
  SingleInstance<Settings>::Forget();
  DataFolder::ClearOverride();
}

TEST_F(StoredSettingTest, ClampingNeedsARangeAndAStoredValueOutsideIt) {
  // One row per situation: store prepares the file, clamp is the call under test, changed is the
  // result it must return, and after inspects what a newly opened store reads. For example, 5 in
  // the range 0..1 becomes 1, and -8 becomes 0.
  const struct {
    const char* what;
    std::function<void(Settings&)> store;
    std::function<bool(Settings&)> clamp;
    bool changed;
    std::function<bool(const Settings&)> after;
  } cases[] = {
      {"an integer above its range", [](Settings& s) { kFlag.Set(s, 5); }, [](Settings& s) { return kFlag.Clamp(s); },
       true, [](const Settings& s) { return kFlag.Get(s) == 1; }},
      {"an integer below its range", [](Settings& s) { kFlag.Set(s, -8); }, [](Settings& s) { return kFlag.Clamp(s); },
       true, [](const Settings& s) { return kFlag.Get(s) == 0; }},
      {"an integer in its range", [](Settings& s) { kFlag.Set(s, 1); }, [](Settings& s) { return kFlag.Clamp(s); },
       false, [](const Settings& s) { return kFlag.Get(s) == 1; }},
      {"nothing stored", [](Settings&) {}, [](Settings& s) { return kFlag.Clamp(s); }, false,
       [](const Settings& s) { return !s.HasKey(kFlag.key()); }},
      {"a float above its range", [](Settings& s) { kSeconds.Set(s, 600.0f); },
       [](Settings& s) { return kSeconds.Clamp(s); }, true, [](const Settings& s) { return kSeconds.Get(s) == 60.0f; }},
      {"a float below its range", [](Settings& s) { kSeconds.Set(s, -0.5f); },
       [](Settings& s) { return kSeconds.Clamp(s); }, true, [](const Settings& s) { return kSeconds.Get(s) == 0.0f; }},
      {"an integer without a range", [](Settings& s) { kCount.Set(s, -2000000000); },
       [](Settings& s) { return kCount.Clamp(s); }, false,
       [](const Settings& s) { return kCount.Get(s) == -2000000000; }},
      {"text", [](Settings& s) { kName.Set(s, ""); }, [](Settings& s) { return kName.Clamp(s); }, false,
       [](const Settings& s) { return kName.Get(s).empty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows share one path, so the file is removed first; otherwise "nothing stored" would find the
    // flag left by the row before it.
    std::filesystem::remove(mFile);
    Settings settings(mFile);
    c.store(settings);
    // Capturing starts after the value is stored, so the entries counted below come from Clamp or
    // later.
    ScopedLogCapture log;
    EXPECT_EQ(c.clamp(settings), c.changed);
    // A correction must be logged exactly once, and a value left as it was must log nothing.
    EXPECT_EQ(log.sink().Entries().size(), c.changed ? 1u : 0u);
    EXPECT_TRUE(c.after(Settings(mFile))) << "as written back";
  }
}

TEST(StoredSettingDeclarationTest, HoldsWhatItWasDeclaredWith) {
  // These checks run at compile time, which also proves that the declarations are usable as
  // constants. Wrapping the key in a string_view compares the characters; comparing bare pointers
  // would not.
  static_assert(std::string_view(kFlag.key()) == "TEST_FLAG");
  static_assert(kFlag.range()->min == 0 && kFlag.range()->max == 1);
  static_assert(!kCount.range().has_value());
  static_assert(std::string_view(kName.defaultValue()) == "nobody");
  EXPECT_EQ(kSeconds.range()->max, 60.0f);
}

}  // namespace
}  // namespace engine
