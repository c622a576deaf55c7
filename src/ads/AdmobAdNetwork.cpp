/*
 * Creates, loads, shows and destroys the ads, and turns SDK events into statuses for the receiver
 * of each ad type. Each create call stores the receiver, clears the loaded flag, numbers the new
 * ad and attaches handlers before loading. A handler posts its event to the main thread, where the
 * ad's number is checked before an On... method updates the flag and reports. ShowAd relies on
 * those flags, so it refuses an ad until its loaded event has been handled there.
 */
#include "ads/AdmobAdNetwork.h"

#include <utility>

#include "ads/IAdNetworkCallback.h"
#include "core/ArgumentNullException.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/SingleInstance.h"
#include "services/firebase/analytics/Analytics.h"
#include "services/mobileads/MobileAds.h"

using AdType = AdConstants::AdType;
using AdUnitStatus = AdConstants::AdUnitStatus;

const std::string AdmobAdNetwork::TAG = std::string(AdConstants::TAG) + ":AdmobAdNetwork";

// The constructor takes the settings by value, so the adapter keeps what was current at the first
// call. A later AdSettings::Set does not reach it.
AdmobAdNetwork& AdmobAdNetwork::getInstance() {
  return engine::SingleInstance<AdmobAdNetwork>::Get(
      [] { return std::make_unique<AdmobAdNetwork>(AdSettings::Current()); });
}

// The null pointers are kept as they are; Sdk() and AnalyticsService() read them as a request for
// the default instance.
AdmobAdNetwork::AdmobAdNetwork(AdDeployment deployment) : AdmobAdNetwork(nullptr, nullptr, std::move(deployment)) {}

AdmobAdNetwork::AdmobAdNetwork(services::MobileAds& sdk, services::Analytics& analytics, AdDeployment deployment)
    : AdmobAdNetwork(&sdk, &analytics, std::move(deployment)) {}

AdmobAdNetwork::AdmobAdNetwork(services::MobileAds* sdk, services::Analytics* analytics, AdDeployment deployment)
    : mSdk(sdk), mAnalytics(analytics), mDeployment(std::move(deployment)) {}

// Defined here because the header only forward-declares the ad classes, and unique_ptr needs the
// complete types to delete them.
AdmobAdNetwork::~AdmobAdNetwork() {
  // Destroy() waits for handlers running on the SDK's thread, so none of
  // them sees a half-destroyed adapter.
  if (mBannerAd) mBannerAd->Destroy();
  if (mInterstitialAd) mInterstitialAd->Destroy();
  if (mRewardedAd) mRewardedAd->Destroy();
}

services::MobileAds& AdmobAdNetwork::Sdk() const { return mSdk ? *mSdk : services::MobileAds::DefaultInstance(); }

services::Analytics& AdmobAdNetwork::AnalyticsService() const {
  return mAnalytics ? *mAnalytics : services::Analytics::DefaultInstance();
}

void AdmobAdNetwork::initialize(engine::GameObject* gameObject) {
  if (!gameObject) throw ArgumentNullException("gameObject");
  mHostObject = gameObject;
  // The callback may come after the adapter is gone, so it holds only a weak reference to mSelf.
  // That token stores a pointer to the adapter, hence the two dereferences: one for the
  // shared_ptr, one for the pointer in it.
  Sdk().Initialize([self = std::weak_ptr<AdmobAdNetwork*>(mSelf)](const services::TaskResult<services::NoValue>&) {
    if (const auto network = self.lock()) (**network).AdmobAddTestDevices();
  });
}

void AdmobAdNetwork::AdmobAddTestDevices() {
  engine::Log::Info("AdmobAddTestDevices");
  services::RequestConfiguration configuration;
  configuration.testDeviceIds = mDeployment.TestDeviceIds();
  Sdk().SetRequestConfiguration(configuration);
}

// Runs before a create call changes anything, so a rejected request leaves the current ad and its
// receiver in place. The callback is checked first: with both arguments missing, the exception
// names "cb".
void AdmobAdNetwork::RequireArguments(const std::string& ad_id, const IAdNetworkCallback* cb) {
  if (!cb) throw ArgumentNullException("cb");
  if (ad_id.empty()) throw ArgumentNullException("ad_id");
}

void AdmobAdNetwork::createBannerAd(const std::string& ad_id, IAdNetworkCallback* cb) {
  RequireArguments(ad_id, cb);
  engine::Log::Info("createBannerAd");
  mAdNetworkCallbackBanner = cb;
  // The flag still describes the previous banner. Cleared here, it keeps ShowAd from showing the
  // new one before its own loaded event.
  mIsBannerAdLoaded = false;
  // The previous banner, if any, is destroyed with its object: nothing could
  // show or dispose of it any more.
  mBannerAd = Sdk().CreateBannerView(ad_id, services::AdSize::Banner(), services::AdPosition::Top);
  // Must come before the handlers are made, since they capture the number by value.
  mBannerSerial = ++mLastSerial;
  // Hidden from the start: a loaded banner is on screen unless hidden, and
  // the loaded event reaches the main thread a frame later. It appears only
  // through ShowAd(BANNER).
  mBannerAd->Hide();
  mBannerAd->AddEventHandlers(HandOverToMainThread(mBannerSerial, AdType::BANNER));
  // Loading starts last, so that even an immediate outcome finds the handlers attached.
  mBannerAd->LoadAd(services::AdRequest{});
}

// Follows the same order as createBannerAd, but needs no Hide(): this ad is shown through ShowAd.
// Assigning the new ad destroys the old one, whose events still in the queue carry the old number
// and are dropped.
void AdmobAdNetwork::createInterstitialAd(const std::string& ad_id, IAdNetworkCallback* cb) {
  RequireArguments(ad_id, cb);
  engine::Log::Info("createInterstitialAd");
  mAdNetworkCallbackInterstitial = cb;
  mIsInterstitialAdLoaded = false;
  mInterstitialAd = Sdk().CreateInterstitialAd(ad_id);
  mInterstitialSerial = ++mLastSerial;
  mInterstitialAd->AddEventHandlers(HandOverToMainThread(mInterstitialSerial, AdType::INTERSTITIAL));
  mInterstitialAd->LoadAd(services::AdRequest{});
}

void AdmobAdNetwork::createRewardedVideoAd(const std::string& ad_id, IAdNetworkCallback* cb) {
  // Has to precede the log line, which already dereferences cb.
  RequireArguments(ad_id, cb);
  engine::Log::Info(TAG + "createRewardedVideoAd:" + ad_id + ":cb:" + cb->ToString());
  mAdNetworkCallbackRewarded = cb;
  mIsRewardedAdLoaded = false;
  mRewardedAd = Sdk().CreateRewardedAd(ad_id);
  mRewardedSerial = ++mLastSerial;
  mRewardedAd->AddEventHandlers(HandOverToMainThread(mRewardedSerial, AdType::REWARDED_VIDEO));
  mRewardedAd->LoadAd(services::AdRequest{});
}

services::BannerView* AdmobAdNetwork::getBannerAd() {
  engine::Log::Info(TAG + ":getBannerAd");
  return mBannerAd.get();
}

// The pointer is valid only until the ad is replaced or disposed of, so fetch it again rather than
// keep it.
services::InterstitialAd* AdmobAdNetwork::getInterstitialAd() { return mInterstitialAd.get(); }

services::RewardedAd* AdmobAdNetwork::getRewardedVideoAd() { return mRewardedAd.get(); }

// True means that the ad was loaded and Show() was called. A rewarded ad can still fail after
// that, which arrives later as AD_FAILED_TO_SHOW. Showing does not clear the loaded flag; the
// closed event does.
bool AdmobAdNetwork::ShowAd(AdType adType) {
  engine::Log::Info(TAG + "ShowAd:" + AdConstants::Name(adType));
  switch (adType) {
    case AdType::REWARDED_VIDEO:
      if (!mRewardedAd || !mIsRewardedAdLoaded) return false;
      mRewardedAd->Show();
      return true;
    case AdType::INTERSTITIAL:
      if (!mInterstitialAd || !mIsInterstitialAdLoaded) return false;
      mInterstitialAd->Show();
      return true;
    case AdType::BANNER:
      if (!mBannerAd || !mIsBannerAdLoaded) return false;
      mBannerAd->Show();
      return true;
    default:
      return false;
  }
}

// Does nothing when there is no such ad, so a repeated call is harmless. The receiver stays
// registered for the next ad of the type.
void AdmobAdNetwork::DisposeAd(AdType adType) {
  if (adType == AdType::INTERSTITIAL && mInterstitialAd) {
    mInterstitialAd->Destroy();
    mInterstitialAd.reset();
    // Numbers start at 1, so 0 matches no event. If ad 2 is disposed of while its loaded event is
    // queued, the check compares 0 with 2 and drops it; otherwise the flag would go up with no ad
    // behind it.
    mInterstitialSerial = 0;
    mIsInterstitialAdLoaded = false;
  } else if (adType == AdType::BANNER && mBannerAd) {
    mBannerAd->Destroy();
    mBannerAd.reset();
    mBannerSerial = 0;
    mIsBannerAdLoaded = false;
  }
}

// One receiver may serve several ad types, so the loop goes through all three fields instead of
// stopping at the first match. Later events still update the loaded flags; only the reports stop.
void AdmobAdNetwork::ForgetCallback(const IAdNetworkCallback* cb) {
  for (IAdNetworkCallback** receiver :
       {&mAdNetworkCallbackBanner, &mAdNetworkCallbackInterstitial, &mAdNetworkCallbackRewarded}) {
    if (*receiver == cb) *receiver = nullptr;
  }
}

// The three types share one counter. Create a banner (1), an interstitial (2) and another banner
// (3): the current banner number is 3, so a late event of banner 1 is dropped while those of
// interstitial 2 still pass.
std::uint64_t AdmobAdNetwork::CurrentSerial(AdType adType) const {
  switch (adType) {
    case AdType::BANNER:
      return mBannerSerial;
    case AdType::INTERSTITIAL:
      return mInterstitialSerial;
    case AdType::REWARDED_VIDEO:
      return mRewardedSerial;
    default:
      return 0;
  }
}

// Static, and given only the weak token and plain values, so the SDK's thread can call it without
// reading the adapter's fields.
void AdmobAdNetwork::Post(const std::weak_ptr<AdmobAdNetwork*>& self, std::uint64_t serial, AdType adType,
                          MainThreadEvent handle) {
  engine::MainThreadDispatcher::Instance().Post([self, serial, adType, handle = std::move(handle)] {
    // Both checks run when the event is handled, not when it is posted, because the adapter or the
    // ad can go away while the event waits in the queue.
    const auto network = self.lock();
    if (!network) return;
    AdmobAdNetwork& adapter = **network;
    if (adapter.CurrentSerial(adType) != serial) return;  // an ad replaced or disposed of since
    handle(adapter);
  });
}

services::AdEventHandlers AdmobAdNetwork::HandOverToMainThread(std::uint64_t serial, AdType adType) {
  // Runs on the SDK's thread: touches nothing of the adapter, only the dispatcher.
  const auto post = [self = std::weak_ptr<AdmobAdNetwork*>(mSelf), serial, adType](MainThreadEvent handle) {
    Post(self, serial, adType, std::move(handle));
  };
  // Each handler holds its own copy of `post`, since it fires long after this function has
  // returned. Events that a type does not use keep an empty handler.
  services::AdEventHandlers h;
  switch (adType) {
    case AdType::BANNER:
      h.onAdLoaded = [post] { post([](AdmobAdNetwork& n) { n.OnBannerLoaded(); }); };
      h.onAdFailedToLoad = [post](const services::AdError&) {
        post([](AdmobAdNetwork& n) { n.OnBannerFailedToLoad(); });
      };
      // For a banner, opening counts as the click. An interstitial's opening is only logged, and
      // its click is reported when the player leaves the application.
      h.onAdOpening = [post] { post([](AdmobAdNetwork& n) { n.OnBannerOpening(); }); };
      h.onAdClosed = [post] { post([](AdmobAdNetwork& n) { n.OnBannerClosed(); }); };
      h.onAdLeavingApplication = [post] {
        post([](AdmobAdNetwork&) { engine::Log::Info("HandleAdLeavingApplication event received"); });
      };
      break;
    case AdType::INTERSTITIAL:
      h.onAdLoaded = [post] { post([](AdmobAdNetwork& n) { n.OnInterstitialLoaded(); }); };
      h.onAdFailedToLoad = [post](const services::AdError& error) {
        // Copies the error, because the SDK's reference need not outlive the handler call and this
        // runs later.
        post([error](AdmobAdNetwork& n) { n.OnInterstitialFailedToLoad(error); });
      };
      h.onAdOpening = [post] { post([](AdmobAdNetwork&) { engine::Log::Info("onAdOpened: Interstitial"); }); };
      h.onAdClosed = [post] { post([](AdmobAdNetwork& n) { n.OnInterstitialClosed(); }); };
      h.onAdLeavingApplication = [post] { post([](AdmobAdNetwork& n) { n.OnInterstitialLeavingApplication(); }); };
      break;
    case AdType::REWARDED_VIDEO:
      h.onAdLoaded = [post] { post([](AdmobAdNetwork& n) { n.OnRewardedLoaded(); }); };
      h.onAdFailedToLoad = [post](const services::AdError& error) {
        post([error](AdmobAdNetwork& n) { n.OnRewardedFailedToLoad(error); });
      };
      h.onAdFailedToShow = [post](const services::AdError&) {
        post([](AdmobAdNetwork& n) { n.OnRewardedFailedToShow(); });
      };
      h.onAdOpening = [post] { post([](AdmobAdNetwork& n) { n.OnRewardedOpening(); }); };
      h.onUserEarnedReward = [post](const services::Reward&) {
        post([](AdmobAdNetwork& n) { n.OnRewardedEarnedReward(); });
      };
      h.onAdClosed = [post] { post([](AdmobAdNetwork& n) { n.OnRewardedClosed(); }); };
      break;
    default:
      break;
  }
  return h;
}

// The receiver is null once ForgetCallback has removed it. The event methods call this last, after
// updating their flag, so a receiver can show, replace or dispose of the ad from inside adStatus
// and find the state up to date.
void AdmobAdNetwork::Report(IAdNetworkCallback* cb, AdUnitStatus status, AdType adType) {
  if (cb) cb->adStatus(status, adType);
}

void AdmobAdNetwork::OnBannerLoaded() {
  engine::Log::Info(TAG + ":onAdLoaded");
  // Hidden before the flag goes up, so a loaded banner stays off the screen until ShowAd.
  if (mBannerAd) mBannerAd->Hide();
  mIsBannerAdLoaded = true;
  Report(mAdNetworkCallbackBanner, AdUnitStatus::AD_LOADED, AdType::BANNER);
}

void AdmobAdNetwork::OnBannerFailedToLoad() {
  engine::Log::Info("Banner ad failed to load");
  mIsBannerAdLoaded = false;
  Report(mAdNetworkCallbackBanner, AdUnitStatus::AD_FAILED_TO_LOAD, AdType::BANNER);
}

void AdmobAdNetwork::OnBannerOpening() {
  engine::Log::Info("onAdOpened: Banner");
  Report(mAdNetworkCallbackBanner, AdUnitStatus::AD_CLICKED, AdType::BANNER);
}

void AdmobAdNetwork::OnBannerClosed() {
  engine::Log::Info("onAdClosed: Banner");
  mIsBannerAdLoaded = false;
}

void AdmobAdNetwork::OnInterstitialLoaded() {
  engine::Log::Info(TAG + ":onInterstitialAdLoaded");
  mIsInterstitialAdLoaded = true;
  Report(mAdNetworkCallbackInterstitial, AdUnitStatus::AD_LOADED, AdType::INTERSTITIAL);
}

void AdmobAdNetwork::OnInterstitialFailedToLoad(const services::AdError& error) {
  engine::Log::Info("Interstitial ad failed to load:" + error.message);
  mIsInterstitialAdLoaded = false;
  Report(mAdNetworkCallbackInterstitial, AdUnitStatus::AD_FAILED_TO_LOAD, AdType::INTERSTITIAL);
}

// The flag drops before the report, so a ShowAd from the receiver is refused. The ad object
// remains until DisposeAd or the next create call.
void AdmobAdNetwork::OnInterstitialClosed() {
  engine::Log::Info("onAdClosed: Interstitial");
  mIsInterstitialAdLoaded = false;
  Report(mAdNetworkCallbackInterstitial, AdUnitStatus::AD_CLOSED, AdType::INTERSTITIAL);
}

void AdmobAdNetwork::OnInterstitialLeavingApplication() {
  engine::Log::Info("HandleAdLeavingApplication event received");
  Report(mAdNetworkCallbackInterstitial, AdUnitStatus::AD_CLICKED, AdType::INTERSTITIAL);
}

void AdmobAdNetwork::OnRewardedLoaded() {
  AnalyticsService().LogEvent("rewarded_ad_loaded");
  engine::Log::Info(TAG + ":onRewardedAdLoaded");
  mIsRewardedAdLoaded = true;
  Report(mAdNetworkCallbackRewarded, AdUnitStatus::AD_LOADED, AdType::REWARDED_VIDEO);
}

void AdmobAdNetwork::OnRewardedFailedToLoad(const services::AdError& error) {
  AnalyticsService().LogEvent("rewarded_ad_loading_err");
  engine::Log::Info("Rewarded ad failed to load:" + error.message);
  mIsRewardedAdLoaded = false;
  Report(mAdNetworkCallbackRewarded, AdUnitStatus::AD_FAILED_TO_LOAD, AdType::REWARDED_VIDEO);
}

void AdmobAdNetwork::OnRewardedFailedToShow() {
  engine::Log::Info("OnAdFailedToShow: Rewarded");
  Report(mAdNetworkCallbackRewarded, AdUnitStatus::AD_FAILED_TO_SHOW, AdType::REWARDED_VIDEO);
}

// Recorded for analytics only; the receiver gets no status for it.
void AdmobAdNetwork::OnRewardedOpening() {
  engine::Log::Info("onAdOpened: Rewarded");
  AnalyticsService().LogEvent("rewarded_ad_opened");
}

// The reward's details were dropped in the handler, so the receiver learns only that one was
// earned.
void AdmobAdNetwork::OnRewardedEarnedReward() {
  engine::Log::Info("OnUserEarnedReward: Rewarded");
  AnalyticsService().LogEvent("rewarded_ad_user_earned_reward");
  Report(mAdNetworkCallbackRewarded, AdUnitStatus::AD_USER_EARNED_REWARD, AdType::REWARDED_VIDEO);
}

// The closed ad and its number stay current until createRewardedVideoAd replaces them, so a reward
// event handled after this one still gets through.
void AdmobAdNetwork::OnRewardedClosed() {
  engine::Log::Info("onAdClosed: Rewarded");
  mIsRewardedAdLoaded = false;
  Report(mAdNetworkCallbackRewarded, AdUnitStatus::AD_CLOSED, AdType::REWARDED_VIDEO);
}
