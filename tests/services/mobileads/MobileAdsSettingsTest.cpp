#include <gtest/gtest.h>

#include "engine/Config.h"
#include "services/mobileads/MobileAdsSettings.h"

namespace services {
namespace {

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

}  // namespace
}  // namespace services
