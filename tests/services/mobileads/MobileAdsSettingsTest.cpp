/*
 * Checks how configuration values become HouseAdSettings, both when set in code and when loaded
 * from a JSON file. DefineMobileAdsSettings() has to run on a Config before values are set or
 * loaded, and HouseAdSettings::FromConfig() then reads them out. Bad durations in a file are
 * expected to leave the default in place and to log a message, without making the load fail.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Config.h"
#include "engine/Log.h"
#include "services/mobileads/MobileAdsSettings.h"

namespace services {
namespace {

// The defaults exist twice, in the configuration keys and in HouseAdSettings itself. The first
// half fails if the two drift apart; the second shows that each key reaches its own field.
TEST(MobileAdsSettings, ConfigurationKeysReachTheHouseAdSettings) {
  engine::Config config;
  DefineMobileAdsSettings(config);
  const HouseAdSettings defaults = HouseAdSettings::FromConfig(config);
  const HouseAdSettings built;
  EXPECT_EQ(defaults.loadDelaySeconds, built.loadDelaySeconds);
  EXPECT_EQ(defaults.failToLoad, built.failToLoad);
  EXPECT_EQ(defaults.interstitialSeconds, built.interstitialSeconds);
  EXPECT_EQ(defaults.rewardedSeconds, built.rewardedSeconds);
  EXPECT_EQ(defaults.rewardType, built.rewardType);
  EXPECT_EQ(defaults.rewardAmount, built.rewardAmount);
  EXPECT_EQ(defaults.deviceId, built.deviceId);

  config.SetDouble("house_ads_load_delay_seconds", 0.5);
  config.SetBool("house_ads_fail_to_load", true);
  config.SetDouble("house_ads_interstitial_seconds", 3);
  config.SetDouble("house_ads_rewarded_seconds", 30);
  config.SetString("house_ads_reward_type", "hint");
  config.SetInt("house_ads_reward_amount", 2);
  config.SetString("house_ads_device_id", "33BE2250B43518CCDA7DE426D04EE231");
  const HouseAdSettings set = HouseAdSettings::FromConfig(config);
  EXPECT_EQ(set.loadDelaySeconds, 0.5);
  EXPECT_TRUE(set.failToLoad);
  EXPECT_EQ(set.interstitialSeconds, 3);
  EXPECT_EQ(set.rewardedSeconds, 30);
  EXPECT_EQ(set.rewardType, "hint");
  EXPECT_EQ(set.rewardAmount, 2);
  EXPECT_EQ(set.deviceId, "33BE2250B43518CCDA7DE426D04EE231");
}

// A duration from the file that no ad could last (or a negative one) keeps
// the default: an interstitial configured for 1e300 seconds would never
// become closable, and its countdown overflows a whole number of seconds.
TEST(MobileAdsSettings, DurationsOutsideTenMinutesFromTheFileKeepTheirDefaults) {
  // The process id keeps test processes that run at the same time from writing to each other's
  // file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("trivora-ads-config-" + std::to_string(::getpid()) + ".json");
  const HouseAdSettings built;
  struct Case {
    const char* key;
    // A pointer to member, so that one loop can read whichever field belongs to the key.
    double HouseAdSettings::*field;
  };
  const Case cases[] = {
      {"house_ads_load_delay_seconds", &HouseAdSettings::loadDelaySeconds},
      {"house_ads_interstitial_seconds", &HouseAdSettings::interstitialSeconds},
      {"house_ads_rewarded_seconds", &HouseAdSettings::rewardedSeconds},
  };
  for (const Case& c : cases) {
    // Kept as text because it is pasted into the JSON unchanged. 600.01 lies just above the limit
    // and -1 below it.
    for (const char* value : {"1e300", "-1", "600.01"}) {
      SCOPED_TRACE(std::string(c.key) + " = " + value);
      ASSERT_TRUE(engine::AtomicFile::Write(file, std::string("{\"") + c.key + "\": " + value + "}"));
      engine::Config config;
      DefineMobileAdsSettings(config);
      // Has to exist before Load(), which is where the message is logged.
      engine::ScopedLogCapture log;
      // A value out of range doesn't fail the whole file; only that key falls back.
      ASSERT_TRUE(config.Load(file));
      EXPECT_EQ(HouseAdSettings::FromConfig(config).*c.field, built.*c.field);
      EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\" in " + file.string() + " should be a number from"));
    }
    // Exactly 600 is accepted, so the upper limit is inclusive.
    ASSERT_TRUE(engine::AtomicFile::Write(file, std::string("{\"") + c.key + "\": 600}"));
    engine::Config config;
    DefineMobileAdsSettings(config);
    engine::ScopedLogCapture log;
    ASSERT_TRUE(config.Load(file));
    EXPECT_EQ(HouseAdSettings::FromConfig(config).*c.field, 600.0) << c.key;
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace services
