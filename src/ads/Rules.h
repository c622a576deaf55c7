#pragma once
// The advertising rules the game's operators set in the remote
// configuration: whether AdMob is on, which device models get no ads, how
// many ad clicks pause ads and for how many seconds, the ad unit numbers,
// and whether a rewarded ad needs the player's confirmation.
//
// Creating the rules starts the start-up chain: register the in-app
// defaults, fetch, activate, copy the values into the fields. Until it has
// completed (IsConfigFetched()) the ad manager shows no ads; a chain that
// stops on a failure is never retried in the same run.
//
// Main thread only: every step of the chain continues on the main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdSettings.h"
#include "services/Task.h"

namespace services {
class RemoteConfig;
}

class Rules {
 public:
  // Seconds. Not passed to the fetch: the service's own minimum interval applies.
  static constexpr std::int32_t MIN_FETCH_INTERVAL = 3600;

  // The game's rules (a SingleInstance), created on the first call over the
  // remote configuration's default instance (the shell asks for them as
  // soon as the cloud dependency check reports available, which starts the
  // chain).
  static Rules& getInstance();
  // Whether getInstance() has created the rules yet.
  static bool IsCreated();

  // Rules over the service's default instance, looked up at each step so
  // that they follow the installed service; the chain starts at once.
  explicit Rules(AdDeployment deployment);
  // Rules over a given service (tests, tools); the service must outlive them.
  Rules(services::RemoteConfig& remoteConfig, AdDeployment deployment);
  ~Rules();
  Rules(const Rules&) = delete;
  Rules& operator=(const Rules&) = delete;

  bool isFANenabled() const;    // logs "isFANenabled:True|False"
  bool isAdMobEnabled() const;  // logs "isAdMobEnabled:True|False"
  const std::string& getDisabledDevicesList() const { return mDisabledDevicesList; }
  bool isPreloadAds() const { return mPreloadAds; }
  std::int32_t getDisableAdsOnXClicks() const { return mDisableAdsOnXClicks; }
  std::int64_t getDisableForXSeconds() const { return mDisableForXSeconds; }  // seconds
  const std::string& GetAdmobBannerAdId() const { return mAdmobBannerAdId; }
  const std::string& GetAdmobInterstitialAdId() const { return mAdmobInterstitialAdId; }
  const std::string& GetAdmobRewardedVideoAdId() const { return mAdmobRewardedVideoAdId; }
  const std::string& getFacebookBannerAdId() const { return mFacebookBannerAdId; }
  const std::string& GetFacebookInterstitialAdId() const { return mFacebookInterstitialAdId; }
  const std::string& GetFacebookRewardedVideoAdId() const { return mFacebookRewardedVideoAdId; }
  bool isConfirmBeforeShowingRewardedAdEnabled() const;  // logs "ismDontAskPermissionToShowRewardedAdEnabled:..."
  bool IsConfigFetched() const { return isConfigFetched; }

 private:
  Rules(services::RemoteConfig* remoteConfig, AdDeployment deployment);

  services::RemoteConfig& RemoteConfigService() const;
  void setDefaultRulesAsync();
  void FetchDataAsync();
  void FetchComplete(const services::TaskResult<services::NoValue>& task);
  void ActivateComplete(const services::TaskResult<bool>& task);
  void readParams();
  // A completion that reaches this object only while it is alive.
  template <class T>
  services::TaskCallback<T> Continue(void (Rules::*step)(const services::TaskResult<T>&));

  services::RemoteConfig* const mFirebaseRemoteConfig;  // nullptr: the service's default instance
  const AdDeployment mDeployment;                       // the registered default ad unit and placement numbers
  bool isConfigFetched = false;
  bool mFacebookEnabled = true;
  bool mAdMobEnabled = false;
  std::string mDisabledDevicesList = "NONE";
  bool mPreloadAds = false;
  std::int32_t mDisableAdsOnXClicks = 2;
  std::string mAdmobBannerAdId;
  std::string mAdmobInterstitialAdId;
  std::string mAdmobRewardedVideoAdId;
  std::string mFacebookBannerAdId;
  std::string mFacebookRewardedVideoAdId;
  std::string mFacebookInterstitialAdId;
  std::int64_t mDisableForXSeconds = 3600;  // seconds
  bool mConfirmBeforeShowingRewardedAd = true;
  std::string mManufacturerAndModel;  // kept for the record; nothing sets or reads it

  // Completions hold it weakly: one arriving after the rules are gone does nothing.
  const std::shared_ptr<Rules*> mSelf = std::make_shared<Rules*>(this);
};
