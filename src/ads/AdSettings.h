#pragma once
// Deployment settings of the ads: the publisher parts of the ad unit ids,
// the ad unit and placement numbers registered as in-app defaults of the
// remote rules, and the two test devices. None of them is a secret (ad unit
// ids are shipped inside every app), but they differ per deployment. The
// defaults are AdMob's public sample ids, which always serve test ads.
//
//   "admob_publisher_id"                       e.g. "ca-app-pub-3940256099942544/"
//   "admob_default_banner_ad_id", "admob_default_interstitial_ad_id",
//   "admob_default_rewarded_video_ad_id"       10-digit ad unit numbers
//   "facebook_publisher_id"                    16 digits and an underscore
//   "facebook_default_banner_ad_id", "facebook_default_interstitial_ad_id",
//   "facebook_default_rewarded_video_ad_id"    16-digit placement numbers
//   "admob_test_device_id_1", "admob_test_device_id_2"
//                                              32 hexadecimal digits; empty: none

#include <string>
#include <vector>

namespace engine {
class Config;
}

struct AdDeployment {
  std::string admobPublisherId = "ca-app-pub-3940256099942544/";
  std::string admobBannerAdId = "6300978111";
  std::string admobInterstitialAdId = "1033173712";
  std::string admobRewardedVideoAdId = "5224354917";
  std::string facebookPublisherId = "0000000000000000_";
  std::string facebookBannerAdId = "0000000000000000";
  std::string facebookInterstitialAdId = "0000000000000000";
  std::string facebookRewardedVideoAdId = "0000000000000000";
  std::string testDeviceId1;
  std::string testDeviceId2;

  // The test device ids that are set, in order.
  std::vector<std::string> TestDeviceIds() const;
};

void DefineAdSettings(engine::Config& config);

class AdSettings {
 public:
  // Takes the settings from a loaded configuration (start-up).
  static void ApplyConfig(const engine::Config& config);
  static const AdDeployment& Current();
  static void Set(const AdDeployment& deployment);
  // Back to the built-in defaults (tests).
  static void Reset();
};
