/*
 * Registers the house-ad options with the config and reads them back into a settings struct. The
 * two functions meet only in the option names, so a new setting needs the same name in both.
 */
#include "services/mobileads/MobileAdsSettings.h"

#include "engine/Config.h"

namespace services {

void DefineMobileAdsSettings(engine::Config& config) {
  // Takes the defaults from the struct's member initialisers, so changing one there also changes
  // the default registered here.
  const HouseAdSettings defaults;
  config.DefineDouble("house_ads_load_delay_seconds", defaults.loadDelaySeconds, 0.0, 600.0, "Seconds a house ad takes to load");
  config.DefineBool("house_ads_fail_to_load", defaults.failToLoad,
                    "Every house ad fails to load with no fill (play without ads)");
  config.DefineDouble("house_ads_interstitial_seconds", defaults.interstitialSeconds, 0.0, 600.0,
                      "Seconds before a house interstitial can be closed");
  config.DefineDouble("house_ads_rewarded_seconds", defaults.rewardedSeconds, 0.0, 600.0,
                      "Seconds a house rewarded ad must run to earn its reward");
  config.DefineString("house_ads_reward_type", defaults.rewardType, "Name of the reward of a rewarded ad");
  config.DefineInt("house_ads_reward_amount", defaults.rewardAmount, "Amount of the reward of a rewarded ad");
  config.DefineString("house_ads_device_id", defaults.deviceId,
                      "Test-device id of this device (32 hexadecimal digits); empty: derived from the device model");
}

// Returns a snapshot: a later change in the config does not reach a struct already read. Each
// member is overwritten here, and one left out would silently keep its initialiser instead of the
// configured value.
HouseAdSettings HouseAdSettings::FromConfig(const engine::Config& config) {
  HouseAdSettings settings;
  settings.loadDelaySeconds = config.GetDouble("house_ads_load_delay_seconds");
  settings.failToLoad = config.GetBool("house_ads_fail_to_load");
  settings.interstitialSeconds = config.GetDouble("house_ads_interstitial_seconds");
  settings.rewardedSeconds = config.GetDouble("house_ads_rewarded_seconds");
  settings.rewardType = config.GetString("house_ads_reward_type");
  settings.rewardAmount = config.GetInt("house_ads_reward_amount");
  settings.deviceId = config.GetString("house_ads_device_id");
  return settings;
}

}  // namespace services
