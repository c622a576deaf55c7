#pragma once
// Stands between the game and the ad network: requests, shows and disposes
// of banner, interstitial and rewarded ads; decides whether ads may appear
// at all (the suppression policy); builds the ad unit ids from the remote
// rules; and turns the network's statuses into calls on the game's
// AdManagerCallback.
//
// Suppression policy: no ads until the remote rules have been fetched; none
// on device models named in the rules' disabled-devices list; and once the
// banner and interstitial clicks of this run reach the rules' limit, the ads
// on screen are removed and none is requested or shown for the rules'
// number of seconds, counted from a time stamp kept in the settings store
// (so a pause outlives a restart).
//
// Main thread only: the adapter hands the network's events over before
// they reach the receivers.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdConstants.h"
#include "ads/AdSettings.h"
#include "ads/IAdNetworkCallback.h"

namespace engine {
class GameObject;
class Settings;
}  // namespace engine

class AdManagerCallback;
class AdNetwork;
class AdmobAdNetwork;
class Rules;

class AdManager {
 public:
  // The wall clock the time stamps are read from (UTC).
  using UtcClock = std::function<std::chrono::system_clock::time_point()>;

  // What the manager works with; each one left empty is the game's own.
  struct Dependencies {
    Rules* rules = nullptr;                // empty: the game's rules once created (Rules::getInstance)
    AdmobAdNetwork* admob = nullptr;       // empty: AdmobAdNetwork::getInstance()
    engine::Settings* settings = nullptr;  // empty: engine::Settings::Shared()
    UtcClock clock;                        // empty: the system clock
  };

  // One network-status receiver per ad type, bound to the manager.
  class AdNwCallback_Banner : public IAdNetworkCallback {
   public:
    explicit AdNwCallback_Banner(AdManager* adMgr);
    void adStatus(AdConstants::AdUnitStatus status, AdConstants::AdType adType) override;
    std::string ToString() const override { return "AdManager+AdNwCallback_Banner"; }

   private:
    AdManager* mAdMgr;
  };
  class AdNwCallback_Interstitial : public IAdNetworkCallback {
   public:
    explicit AdNwCallback_Interstitial(AdManager* adMgr);
    void adStatus(AdConstants::AdUnitStatus status, AdConstants::AdType adType) override;
    std::string ToString() const override { return "AdManager+AdNwCallback_Interstitial"; }

   private:
    AdManager* mAdMgr;
  };
  class AdNwCallback_Rewarded : public IAdNetworkCallback {
   public:
    explicit AdNwCallback_Rewarded(AdManager* adMgr);
    void adStatus(AdConstants::AdUnitStatus status, AdConstants::AdType adType) override;
    std::string ToString() const override { return "AdManager+AdNwCallback_Rewarded"; }

   private:
    AdManager* mAdMgr;
  };

  static constexpr const char* TAG = "AdManager:";

  // Keeps `hostObject` (the game controller's scene object) and returns the
  // game's manager (a SingleInstance), creating it on the first call; the
  // controller calls it once, when it is created.
  static AdManager& getInstance(engine::GameObject* hostObject);

  AdManager(engine::GameObject* hostObject, Dependencies dependencies, AdDeployment deployment);
  ~AdManager();
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;

  // Requests an ad of the type and remembers `cb` for it; false when ads are
  // suppressed or AdMob is not enabled (nothing reaches the network then).
  bool requestAd(AdConstants::AdType adType, AdManagerCallback* cb);
  // True when the network showed an ad.
  bool ShowAd(AdConstants::AdType adType);
  // With AdMob enabled, the adapter disposes of its ad of the type.
  void DisposeAd(AdConstants::AdType adType);
  bool isAdsDisabled();

  void saveCurrentTimestamp();
  // Seconds from 2021-01-01 00:00:00 UTC to the last time the click limit
  // was reached, as stored (a 32-bit float); 0 when never.
  float getSavedTimestamp() const;
  void removeAdsCurrentlyBeingShown();
  void initializeAdNetworks(engine::GameObject* hostObject);
  AdConstants::AdNetworkType getCurrentAdNetwork() const;

  // Banner and interstitial clicks counted in this run (never reset).
  std::int32_t ClickCount() const { return mClickCounter; }
  static engine::GameObject* HostObject() { return mHostObject; }

  // Seconds (double) from 2021-01-01 00:00:00 UTC to `moment`.
  static double SecondsSince2021(std::chrono::system_clock::time_point moment);

 private:
  const Rules* CurrentRules() const;
  AdmobAdNetwork& Admob() const;
  engine::Settings& Store() const;
  std::chrono::system_clock::time_point Now() const;
  void CountClick();

  const Dependencies mDependencies;
  std::string mAdmobPubId;
  std::string mFANPubId;  // nothing uses it
  static inline engine::GameObject* mHostObject = nullptr;
  std::string mBannerAdId;
  std::string mInterstitialAdId;
  std::string mRewardedAdId;
  AdManagerCallback* mAdMgrCb_Banner = nullptr;  // not owned: the game's callbacks
  AdManagerCallback* mAdMgrCb_Interstitial = nullptr;
  AdManagerCallback* mAdMgrCb_Rewarded = nullptr;
  std::unique_ptr<AdNwCallback_Banner> mBanner_AdNwCb;
  std::unique_ptr<AdNwCallback_Interstitial> mInterstitial_AdNwCb;
  std::unique_ptr<AdNwCallback_Rewarded> mRewarded_AdNwCb;
  std::int32_t mClickCounter = 0;
  AdNetwork* mAdNetwork = nullptr;  // the adapter in use: set by the first request while AdMob is enabled
};
