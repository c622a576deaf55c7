/*
 * Pins the numbers and names of the ad enumerators, and the way configuration values reach the ad
 * settings. Settings keys are first defined on a config, then filled, and then applied, after
 * which the current deployment is read back field by field. That deployment is static state shared
 * by the whole process, so it is put back to its defaults after each settings test.
 */
#include <gtest/gtest.h>

#include "ads/AdConstants.h"
#include "ads/AdSettings.h"
#include "engine/Config.h"

namespace {

using AdType = AdConstants::AdType;
using AdUnitStatus = AdConstants::AdUnitStatus;

// Numbers and names are compared with literals, so inserting an enumerator in the middle or
// reordering them fails here, even where the code still compiles.
TEST(AdConstantsTest, EnumeratorsKeepTheirStoredNumbersAndNames) {
  struct Case {
    int value;
    std::string name;
  };
  const std::vector<std::pair<AdType, Case>> types = {
      {AdType::BANNER, {0, "BANNER"}},
      {AdType::NATIVE, {1, "NATIVE"}},
      {AdType::APP_OPEN_SPLASH, {2, "APP_OPEN_SPLASH"}},
      {AdType::INTERSTITIAL, {3, "INTERSTITIAL"}},
      {AdType::REWARDED_VIDEO, {4, "REWARDED_VIDEO"}},
  };
  for (const auto& [type, c] : types) {
    EXPECT_EQ(static_cast<int>(type), c.value);
    EXPECT_EQ(AdConstants::Name(type), c.name);
  }
  const std::vector<std::pair<AdUnitStatus, Case>> statuses = {
      {AdUnitStatus::AD_LOADED, {0, "AD_LOADED"}},
      {AdUnitStatus::AD_FAILED_TO_LOAD, {1, "AD_FAILED_TO_LOAD"}},
      {AdUnitStatus::AD_CLICKED, {2, "AD_CLICKED"}},
      {AdUnitStatus::AD_CLOSED, {3, "AD_CLOSED"}},
      {AdUnitStatus::AD_USER_EARNED_REWARD, {4, "AD_USER_EARNED_REWARD"}},
      {AdUnitStatus::AD_FAILED_TO_SHOW, {5, "AD_FAILED_TO_SHOW"}},
  };
  for (const auto& [status, c] : statuses) {
    EXPECT_EQ(static_cast<int>(status), c.value);
    EXPECT_EQ(AdConstants::Name(status), c.name);
  }
  EXPECT_EQ(static_cast<int>(AdConstants::AdNetworkType::ADMOB_NETWORK), 0);
  EXPECT_EQ(static_cast<int>(AdConstants::AdNetworkType::FACEBOOK_AUDIENCE_NETWORK), 1);
  // A number without an enumerator is printed in decimal instead of raising.
  EXPECT_EQ(AdConstants::Name(static_cast<AdType>(9)), "9");
  EXPECT_STREQ(AdConstants::TAG, "Trivora");
  // The manager's pause is stored under this key; with another text, a pause saved earlier would
  // no longer be found.
  EXPECT_STREQ(AdConstants::AD_SAVED_TIMESTAMP, "AD_SAVED_TIMESTAMP");
}

class AdSettingsTest : public ::testing::Test {
 protected:
  // Resetting in the destructor also covers a test that a failed ASSERT ended early.
  ~AdSettingsTest() override { AdSettings::Reset(); }
};

TEST_F(AdSettingsTest, TheConfigurationFileSetsEveryDeploymentValue) {
  engine::Config config;
  // The keys are defined before anything is set. Applying the config at this point must change
  // nothing, which the two checks after it confirm.
  DefineAdSettings(config);
  const AdDeployment defaults;
  AdSettings::ApplyConfig(config);
  EXPECT_EQ(AdSettings::Current().admobPublisherId, defaults.admobPublisherId);
  EXPECT_EQ(AdSettings::Current().TestDeviceIds(), std::vector<std::string>{});

  // Each value differs from the others, so a key that lands in the wrong field is noticed.
  config.SetString("admob_publisher_id", "ca-app-pub-1234567890123456/");
  config.SetString("admob_default_banner_ad_id", "1111111111");
  config.SetString("admob_default_interstitial_ad_id", "2222222222");
  config.SetString("admob_default_rewarded_video_ad_id", "3333333333");
  config.SetString("facebook_publisher_id", "1234567890123456_");
  config.SetString("facebook_default_banner_ad_id", "4444444444444444");
  config.SetString("facebook_default_interstitial_ad_id", "5555555555555555");
  config.SetString("facebook_default_rewarded_video_ad_id", "6666666666666666");
  // Only the second device slot is filled: the list must hold that one id, with no blank entry for
  // the unset slot.
  config.SetString("admob_test_device_id_2", "FEDCBA9876543210FEDCBA9876543210");
  AdSettings::ApplyConfig(config);
  const AdDeployment& applied = AdSettings::Current();
  EXPECT_EQ(applied.admobPublisherId, "ca-app-pub-1234567890123456/");
  EXPECT_EQ(applied.admobBannerAdId, "1111111111");
  EXPECT_EQ(applied.admobInterstitialAdId, "2222222222");
  EXPECT_EQ(applied.admobRewardedVideoAdId, "3333333333");
  EXPECT_EQ(applied.facebookPublisherId, "1234567890123456_");
  EXPECT_EQ(applied.facebookBannerAdId, "4444444444444444");
  EXPECT_EQ(applied.facebookInterstitialAdId, "5555555555555555");
  EXPECT_EQ(applied.facebookRewardedVideoAdId, "6666666666666666");
  EXPECT_EQ(applied.TestDeviceIds(), std::vector<std::string>{"FEDCBA9876543210FEDCBA9876543210"});

  // Reset has to undo an applied config, not merely clear the fields.
  AdSettings::Reset();
  EXPECT_EQ(AdSettings::Current().admobBannerAdId, defaults.admobBannerAdId);
}

}  // namespace
