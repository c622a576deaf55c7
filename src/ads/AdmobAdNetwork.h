#pragma once
// The game's ad network adapter, over the mobile-ads SDK layer (AdMob on a
// phone, the house-ad network on this machine). It keeps one banner, one
// interstitial and one rewarded ad at a time, tracks whether each has
// loaded, shows them on request, destroys them when told, turns the SDK's
// events into ad unit statuses for the receiver given with each request,
// and sends the analytics events of rewarded ads.
//
// Threads: the SDK raises its events on a thread of its own. Each handler
// only hands the event to the main thread (engine::MainThreadDispatcher);
// the loaded flags, the statuses, and so the ad manager and the game,
// change there only. An event of an ad that has been replaced or disposed
// of in the meantime is dropped. Everything else is main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdNetwork.h"
#include "ads/AdSettings.h"

namespace services {
class Analytics;
class MobileAd;
class MobileAds;
struct AdError;
struct AdEventHandlers;
}  // namespace services

class AdmobAdNetwork : public AdNetwork {
 public:
  // AdConstants::TAG + ":AdmobAdNetwork".
  static const std::string TAG;

  // The game's adapter (a SingleInstance), created on the first call over
  // the SDK's and the analytics' default instances and the deployment's test
  // devices.
  static AdmobAdNetwork& getInstance();

  // Over the default instances, looked up at each call so that the adapter
  // follows the installed services.
  explicit AdmobAdNetwork(AdDeployment deployment);
  // Over given services (tests, tools); they must outlive the adapter.
  AdmobAdNetwork(services::MobileAds& sdk, services::Analytics& analytics, AdDeployment deployment);
  ~AdmobAdNetwork() override;
  AdmobAdNetwork(const AdmobAdNetwork&) = delete;
  AdmobAdNetwork& operator=(const AdmobAdNetwork&) = delete;

  // AdNetwork
  void initialize(engine::GameObject* gameObject) override;
  void createBannerAd(const std::string& ad_id, IAdNetworkCallback* cb) override;
  void createInterstitialAd(const std::string& ad_id, IAdNetworkCallback* cb) override;
  void createRewardedVideoAd(const std::string& ad_id, IAdNetworkCallback* cb) override;
  services::BannerView* getBannerAd() override;
  services::InterstitialAd* getInterstitialAd() override;
  services::RewardedAd* getRewardedVideoAd() override;
  bool ShowAd(AdConstants::AdType adType) override;

  // Sets the SDK's test devices (the deployment's two ids); run when the
  // SDK reports that it has started.
  void AdmobAddTestDevices();
  // Banner and interstitial: destroys the ad and marks it not loaded. A
  // rewarded ad is never destroyed here.
  void DisposeAd(AdConstants::AdType adType);

  // The receiver will hear nothing more (its owner is going away).
  void ForgetCallback(const IAdNetworkCallback* cb);

  bool IsBannerAdLoaded() const { return mIsBannerAdLoaded; }
  bool IsInterstitialAdLoaded() const { return mIsInterstitialAdLoaded; }
  bool IsRewardedAdLoaded() const { return mIsRewardedAdLoaded; }
  static engine::GameObject* HostObject() { return mHostObject; }

 private:
  AdmobAdNetwork(services::MobileAds* sdk, services::Analytics* analytics, AdDeployment deployment);

  services::MobileAds& Sdk() const;
  services::Analytics& AnalyticsService() const;
  static void RequireArguments(const std::string& ad_id, const IAdNetworkCallback* cb);

  // Handlers that post each event to the main thread, where `handle` runs
  // it while the ad numbered `serial` is still the current one of its type.
  using MainThreadEvent = std::function<void(AdmobAdNetwork&)>;
  services::AdEventHandlers HandOverToMainThread(std::uint64_t serial, AdConstants::AdType adType);
  static void Post(const std::weak_ptr<AdmobAdNetwork*>& self, std::uint64_t serial, AdConstants::AdType adType,
                   MainThreadEvent handle);
  std::uint64_t CurrentSerial(AdConstants::AdType adType) const;

  void OnBannerLoaded();
  void OnBannerFailedToLoad();
  void OnBannerOpening();
  void OnBannerClosed();
  void OnInterstitialLoaded();
  void OnInterstitialFailedToLoad(const services::AdError& error);
  void OnInterstitialClosed();
  void OnInterstitialLeavingApplication();
  void OnRewardedLoaded();
  void OnRewardedFailedToLoad(const services::AdError& error);
  void OnRewardedFailedToShow();
  void OnRewardedOpening();
  void OnRewardedEarnedReward();
  void OnRewardedClosed();
  static void Report(IAdNetworkCallback* cb, AdConstants::AdUnitStatus status, AdConstants::AdType adType);

  services::MobileAds* const mSdk;        // nullptr: the SDK's default instance
  services::Analytics* const mAnalytics;  // nullptr: the analytics' default instance
  const AdDeployment mDeployment;

  std::unique_ptr<services::BannerView> mBannerAd;
  std::unique_ptr<services::InterstitialAd> mInterstitialAd;
  std::unique_ptr<services::RewardedAd> mRewardedAd;
  static inline engine::GameObject* mHostObject = nullptr;  // kept, not otherwise used
  IAdNetworkCallback* mAdNetworkCallbackBanner = nullptr;   // not owned
  IAdNetworkCallback* mAdNetworkCallbackInterstitial = nullptr;
  IAdNetworkCallback* mAdNetworkCallbackRewarded = nullptr;
  bool mIsBannerAdLoaded = false;
  bool mIsInterstitialAdLoaded = false;
  bool mIsRewardedAdLoaded = false;

  // Every created ad gets the next number; 0 means none of that type.
  std::uint64_t mLastSerial = 0;
  std::uint64_t mBannerSerial = 0;
  std::uint64_t mInterstitialSerial = 0;
  std::uint64_t mRewardedSerial = 0;

  // Posted events hold it weakly: one arriving after the adapter is gone does nothing.
  const std::shared_ptr<AdmobAdNetwork*> mSelf = std::make_shared<AdmobAdNetwork*>(this);
};
