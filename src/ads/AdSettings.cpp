/*
 * Keeps the one set of ad settings the process uses and ties it to the game's configuration.
 * DefineAdSettings registers each key with its built-in default, ApplyConfig reads the same keys
 * into a fresh AdDeployment, and Set puts that in place of the old one. Readers go through
 * Current, so settings must be applied before objects that copy them are built.
 */
#include "ads/AdSettings.h"

#include "engine/Config.h"

namespace {

// Written at start-up and by tests, on the main thread; read by the ad classes there.
AdDeployment& Deployment() {
  // Built on the first call, so code that asks during static initialization still finds it
  // constructed.
  static AdDeployment deployment;
  return deployment;
}

}  // namespace

// Leaves out unset ids, so the list has no blank entries: with only the second id set, it holds
// that one id.
std::vector<std::string> AdDeployment::TestDeviceIds() const {
  std::vector<std::string> ids;
  for (const std::string* id : {&testDeviceId1, &testDeviceId2}) {
    if (!id->empty()) ids.push_back(*id);
  }
  return ids;
}

void DefineAdSettings(engine::Config& config) {
  // A default-built AdDeployment supplies the defaults, so the header stays the one place for
  // their values.
  const AdDeployment defaults;
  config.DefineString("admob_publisher_id", defaults.admobPublisherId,
                      "Publisher part of the AdMob ad unit ids, ending in a slash");
  config.DefineString("admob_default_banner_ad_id", defaults.admobBannerAdId,
                      "AdMob banner ad unit number used until the remote ad rules say otherwise");
  config.DefineString("admob_default_interstitial_ad_id", defaults.admobInterstitialAdId,
                      "AdMob interstitial ad unit number used until the remote ad rules say otherwise");
  config.DefineString("admob_default_rewarded_video_ad_id", defaults.admobRewardedVideoAdId,
                      "AdMob rewarded ad unit number used until the remote ad rules say otherwise");
  config.DefineString("facebook_publisher_id", defaults.facebookPublisherId,
                      "Audience Network publisher prefix (16 digits and an underscore); unused");
  config.DefineString("facebook_default_banner_ad_id", defaults.facebookBannerAdId,
                      "Audience Network banner placement number (16 digits); unused");
  config.DefineString("facebook_default_interstitial_ad_id", defaults.facebookInterstitialAdId,
                      "Audience Network interstitial placement number (16 digits); unused");
  config.DefineString("facebook_default_rewarded_video_ad_id", defaults.facebookRewardedVideoAdId,
                      "Audience Network rewarded placement number (16 digits); unused");
  config.DefineString("admob_test_device_id_1", defaults.testDeviceId1,
                      "First device that gets AdMob test ads (32 hexadecimal digits); empty: none");
  config.DefineString("admob_test_device_id_2", defaults.testDeviceId2,
                      "Second device that gets AdMob test ads (32 hexadecimal digits); empty: none");
}

// Fills a local copy and installs it in one step at the end, so an exception from a read leaves
// the earlier settings in force. The key strings must match those in DefineAdSettings.
void AdSettings::ApplyConfig(const engine::Config& config) {
  AdDeployment deployment;
  deployment.admobPublisherId = config.GetString("admob_publisher_id");
  deployment.admobBannerAdId = config.GetString("admob_default_banner_ad_id");
  deployment.admobInterstitialAdId = config.GetString("admob_default_interstitial_ad_id");
  deployment.admobRewardedVideoAdId = config.GetString("admob_default_rewarded_video_ad_id");
  deployment.facebookPublisherId = config.GetString("facebook_publisher_id");
  deployment.facebookBannerAdId = config.GetString("facebook_default_banner_ad_id");
  deployment.facebookInterstitialAdId = config.GetString("facebook_default_interstitial_ad_id");
  deployment.facebookRewardedVideoAdId = config.GetString("facebook_default_rewarded_video_ad_id");
  deployment.testDeviceId1 = config.GetString("admob_test_device_id_1");
  deployment.testDeviceId2 = config.GetString("admob_test_device_id_2");
  Set(deployment);
}

// Returns a reference to the live object: a later Set or Reset changes what its holder sees.
const AdDeployment& AdSettings::Current() { return Deployment(); }

void AdSettings::Set(const AdDeployment& deployment) { Deployment() = deployment; }

void AdSettings::Reset() { Deployment() = AdDeployment{}; }
