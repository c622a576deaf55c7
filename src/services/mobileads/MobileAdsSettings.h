#pragma once
// Deployment settings of the house-ad network (the ad network the game runs
// with on this machine):
//   "house_ads_load_delay_seconds"   how long an ad takes to load
//   "house_ads_fail_to_load"         every load fails with "no fill" (to
//                                    test the game without ads)
//   "house_ads_interstitial_seconds" countdown before an interstitial can be closed
//   "house_ads_rewarded_seconds"     countdown a rewarded ad must run to earn its reward
//   "house_ads_reward_type", "house_ads_reward_amount"  the reward it earns
//   "house_ads_device_id"            the test-device id this device reports
//                                    (32 hexadecimal digits); empty: derived
//                                    from the device model

#include <string>

namespace engine {
class Config;
}

namespace services {

void DefineMobileAdsSettings(engine::Config& config);

struct HouseAdSettings {
  double loadDelaySeconds = 2.0;
  bool failToLoad = false;
  double interstitialSeconds = 5.0;
  double rewardedSeconds = 15.0;
  std::string rewardType = "coins";
  int rewardAmount = 1;
  std::string deviceId;

  static HouseAdSettings FromConfig(const engine::Config& config);
};

}  // namespace services
