/*
 * Puts each ad request through the suppression check, builds the unit ids and hands the matching
 * one to the AdMob adapter together with the receiver for that type. The adapter's statuses come
 * back through the receivers, which pass them on to the callback the game gave with the request.
 * Banner and interstitial clicks share one counter; at the limit a time stamp is saved, which the
 * suppression check reads from then on. A successful request has to precede ShowAd, because it
 * sets the adapter pointer that ShowAd uses.
 */
#include "ads/AdManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "ads/AdLogText.h"
#include "ads/AdManagerCallback.h"
#include "ads/AdmobAdNetwork.h"
#include "ads/Rules.h"
#include "core/ArgumentNullException.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SingleInstance.h"
#include "engine/WallClock.h"
#include "services/mobileads/BannerView.h"
#include "services/mobileads/InterstitialAd.h"
#include "services/mobileads/RewardedAd.h"

using AdType = AdConstants::AdType;
using AdUnitStatus = AdConstants::AdUnitStatus;

namespace {

// 2021-01-01 00:00:00 UTC in seconds of the Unix time line.
constexpr std::int64_t kEpoch2021UnixSeconds = 1609459200;
// The pause's length while no rules exist (their initial value, seconds).
constexpr std::int64_t kDisableForSecondsBeforeRules = 3600;

std::string LowerCase(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char may hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

AdManager& AdManager::getInstance(engine::GameObject* hostObject) {
  // The stored host changes on every call, but the manager and the adapter are set up with the
  // host of the creating call.
  mHostObject = hostObject;
  return engine::SingleInstance<AdManager>::Get(
      [hostObject] { return std::make_unique<AdManager>(hostObject, Dependencies{}, AdSettings::Current()); });
}

AdManager::AdManager(engine::GameObject* hostObject, Dependencies dependencies, AdDeployment deployment)
    : mDependencies(std::move(dependencies)),
      mAdmobPubId(std::move(deployment.admobPublisherId)),
      mFANPubId(std::move(deployment.facebookPublisherId)) {
  // The adapter can be initialised before the receivers exist, because they are handed to it only
  // with a request.
  initializeAdNetworks(hostObject);
  mBanner_AdNwCb = std::make_unique<AdNwCallback_Banner>(this);
  mInterstitial_AdNwCb = std::make_unique<AdNwCallback_Interstitial>(this);
  mRewarded_AdNwCb = std::make_unique<AdNwCallback_Rewarded>(this);
}

AdManager::~AdManager() {
  // The adapter may outlive this manager: it must not report to its receivers.
  if (mAdNetwork) {
    // A null adapter pointer means no request got through, so no receiver was handed out and the
    // adapter need not be touched.
    AdmobAdNetwork& admob = Admob();
    admob.ForgetCallback(mBanner_AdNwCb.get());
    admob.ForgetCallback(mInterstitial_AdNwCb.get());
    admob.ForgetCallback(mRewarded_AdNwCb.get());
  }
}

// Injected rules win over the game's own. The result is null until the game's rules are created,
// so callers have to check it.
const Rules* AdManager::CurrentRules() const {
  if (mDependencies.rules) return mDependencies.rules;
  return Rules::IsCreated() ? &Rules::getInstance() : nullptr;
}

AdmobAdNetwork& AdManager::Admob() const {
  return mDependencies.admob ? *mDependencies.admob : AdmobAdNetwork::getInstance();
}

engine::Settings& AdManager::Store() const {
  return mDependencies.settings ? *mDependencies.settings : engine::Settings::Shared();
}

std::chrono::system_clock::time_point AdManager::Now() const {
  return mDependencies.clock ? mDependencies.clock() : engine::WallClock::Now();
}

double AdManager::SecondsSince2021(std::chrono::system_clock::time_point moment) {
  // For 2021-01-02 00:00:00 UTC this is 1609545600, and subtracting the epoch leaves 86400, one
  // day.
  const double unixSeconds = std::chrono::duration<double>(moment.time_since_epoch()).count();
  return unixSeconds - static_cast<double>(kEpoch2021UnixSeconds);
}

void AdManager::initializeAdNetworks(engine::GameObject* hostObject) {
  engine::Log::Info("initializeAdNetworks: ");
  mHostObject = hostObject;
  Admob().initialize(hostObject);
}

bool AdManager::isAdsDisabled() {
  engine::Log::Info("AdManager:isAdsDisabled");
  const float adsDisabledAtTimeInSec = getSavedTimestamp();
  engine::Log::Info("AdManager:isAdsDisabled:adsDisabledAtTimeInSec:" + AdLogText::Number(adsDisabledAtTimeInSec));
  const double currentTimeInSec = SecondsSince2021(Now());
  engine::Log::Info("AdManager:isAdsDisabled:currentTimeInSec:" + AdLogText::Number(currentTimeInSec));

  const Rules* rules = CurrentRules();
  // With a pause of 3600 and a stamp of 93312000, a clock at 93313800 gives 1800, so ads stay off;
  // at 93315600 it gives 3600, which is no longer less, and they return. A stamp of 0 makes the
  // whole time since 2021 count as elapsed.
  const double elapsedTime = currentTimeInSec - static_cast<double>(adsDisabledAtTimeInSec);
  // Without rules the fallback length shows only in the log line, since the next check returns
  // before the comparison.
  const std::int64_t durationToDisableAds = rules ? rules->getDisableForXSeconds() : kDisableForSecondsBeforeRules;
  engine::Log::Info("AdManager::elapsedTime:" + AdLogText::Number(elapsedTime) +
                    "durationToDisableAds:" + std::to_string(durationToDisableAds));

  // Callers rely on this: a false result guarantees that rules exist, which lets requestAd
  // dereference them unchecked.
  if (!rules || !rules->IsConfigFetched()) {
    engine::Log::Info("AdManager:isConfigFetched is false");
    return true;
  }

  // Lower-cased like the list it is sought in, so the match ignores case.
  const std::string deviceModel = LowerCase(engine::Application::DeviceModel());
  engine::Log::Info("AdManager:Your DeviceModel:" + deviceModel);
  // A platform that names no model matches no entry (an empty text would
  // otherwise be found inside every list and switch ads off everywhere).
  if (!deviceModel.empty() && LowerCase(rules->getDisabledDevicesList()).find(deviceModel) != std::string::npos) {
    engine::Log::Info("AdManager:Device Blacklisted,hence ads disabled");
    return true;
  }
  return elapsedTime < static_cast<double>(durationToDisableAds);
}

bool AdManager::requestAd(AdType adType, AdManagerCallback* cb) {
  engine::Log::Info("AdManager::requestAd:" + AdConstants::Name(adType) + ":cb:" + (cb ? cb->ToString() : ""));
  // Checked before the suppression test, so a missing callback is rejected even while ads are off;
  // the log line above copes with null.
  if (!cb) throw ArgumentNullException("cb");
  if (isAdsDisabled()) {
    engine::Log::Info("AdManager:isAdsDisabled:returned true");
    return false;
  }
  const Rules& rules = *CurrentRules();  // fetched, or ads would be disabled
  if (!rules.isAdMobEnabled()) {
    // No other network exists: with no adapter nothing can be requested,
    // and the caller hears that no ad is coming.
    engine::Log::Error("ADMOB IS NOT ENABLED. PLEASE ENABLE ADMOB IN REMOTE CONFIG");
    return false;
  }
  AdmobAdNetwork& admob = Admob();
  mAdNetwork = &admob;
  // All three ids are rebuilt from the current rules on every request, though only the one for the
  // requested type goes to the adapter.
  mBannerAdId = mAdmobPubId + rules.GetAdmobBannerAdId();
  mInterstitialAdId = mAdmobPubId + rules.GetAdmobInterstitialAdId();
  mRewardedAdId = mAdmobPubId + rules.GetAdmobRewardedVideoAdId();

  switch (adType) {
    case AdType::REWARDED_VIDEO:
      // In each case the callback is stored before the adapter is called, because the receiver
      // throws if a status arrives while none is set.
      mAdMgrCb_Rewarded = cb;
      engine::Log::Info("Requesting Rewarded Ad:" + mRewardedAdId);
      mAdNetwork->createRewardedVideoAd(mRewardedAdId, mRewarded_AdNwCb.get());
      break;
    case AdType::INTERSTITIAL:
      mAdMgrCb_Interstitial = cb;
      engine::Log::Info("Requesting Interstitial Ad:" + mInterstitialAdId);
      mAdNetwork->createInterstitialAd(mInterstitialAdId, mInterstitial_AdNwCb.get());
      break;
    case AdType::BANNER:
      mAdMgrCb_Banner = cb;
      engine::Log::Info("Requesting Banner Ad:" + mBannerAdId);
      mAdNetwork->createBannerAd(mBannerAdId, mBanner_AdNwCb.get());
      break;
    default:
      break;  // no other type is ever requested
  }
  // True means the request was passed on, not that an ad is ready; loading or failing is reported
  // later through the receiver.
  return true;
}

bool AdManager::ShowAd(AdType adType) {
  // Suppression is tested again here, so an ad loaded before the click limit was reached is not
  // shown during the pause.
  if (isAdsDisabled()) return false;
  return mAdNetwork ? mAdNetwork->ShowAd(adType) : false;
}

void AdManager::DisposeAd(AdType adType) {
  // Suppression is not consulted, so an ad can still be taken down during a pause.
  const Rules* rules = CurrentRules();
  if (rules && rules->isAdMobEnabled()) Admob().DisposeAd(adType);
}

void AdManager::saveCurrentTimestamp() {
  // A float has 24 significant bits, so around 93312000 the stored stamp is a multiple of 8
  // seconds.
  const auto timestamp = static_cast<float>(SecondsSince2021(Now()));
  engine::Log::Info("AdManager::saveCurrentTimestamp:" + AdLogText::Number(timestamp));
  AdConstants::kAdSavedTimestamp.Set(Store(), timestamp);
}

float AdManager::getSavedTimestamp() const { return AdConstants::kAdSavedTimestamp.Get(Store()); }

void AdManager::removeAdsCurrentlyBeingShown() {
  // Removal goes through the game's callback, which for the ad gate leads back to DisposeAd. A
  // null callback means no request for that type got through.
  if (mAdMgrCb_Banner) mAdMgrCb_Banner->RemoveAd(AdType::BANNER);
  if (mAdMgrCb_Interstitial) mAdMgrCb_Interstitial->RemoveAd(AdType::INTERSTITIAL);
}

AdConstants::AdNetworkType AdManager::getCurrentAdNetwork() const {
  engine::Log::Info("AdManager::getCurrentAdNetwork");
  const Rules* rules = CurrentRules();
  // The second value also stands for rules that do not exist yet; requestAd reaches no network in
  // either case.
  return rules && rules->isAdMobEnabled() ? AdConstants::AdNetworkType::ADMOB_NETWORK
                                          : AdConstants::AdNetworkType::FACEBOOK_AUDIENCE_NETWORK;
}

// Called by the banner and interstitial receivers. With a limit of 3, two clicks only count; the
// third removes the ads and stamps the time, and so does each later one in this run, because the
// counter is not reset.
void AdManager::CountClick() {
  ++mClickCounter;
  const Rules* rules = CurrentRules();
  if (rules && mClickCounter >= rules->getDisableAdsOnXClicks()) {
    removeAdsCurrentlyBeingShown();
    saveCurrentTimestamp();
  }
}

namespace {

void LogStatus(AdUnitStatus status, AdType adType) {
  engine::Log::Info("AdManager::adStatus:" + AdConstants::Name(adType) + ":" + AdConstants::Name(status));
}

}  // namespace

AdManager::AdNwCallback_Banner::AdNwCallback_Banner(AdManager* adMgr) : mAdMgr(adMgr) {
  if (!adMgr) throw ArgumentNullException("adMgr");
}

// The type argument is only logged; the calls to the game use this receiver's own fixed type.
void AdManager::AdNwCallback_Banner::adStatus(AdUnitStatus status, AdType adType) {
  LogStatus(status, adType);
  AdManagerCallback* game = mAdMgr->mAdMgrCb_Banner;
  // Thrown before the status is looked at, so even statuses that are otherwise ignored need a
  // callback in place.
  if (!game) throw ArgumentNullException("mAdMgr.mAdMgrCb_Banner");
  switch (status) {
    case AdUnitStatus::AD_LOADED:
      engine::Log::Info("AdManager::BANNER_AD_LOADED");
      // The ad gate's callback throws on a null ad, so the adapter has to hold the banner by the
      // time it reports the load.
      game->OnAdLoaded(mAdMgr->Admob().getBannerAd(), AdType::BANNER);
      break;
    case AdUnitStatus::AD_FAILED_TO_LOAD:
      // A failed load ends here: the game is not told and no new request is made.
      engine::Log::Info("AdManager::AD_FAILED_TO_LOAD");
      break;
    case AdUnitStatus::AD_CLICKED:
      engine::Log::Info("AdManager::BANNER_AD_CLICKED");
      mAdMgr->CountClick();
      break;
    default:
      break;
  }
}

AdManager::AdNwCallback_Interstitial::AdNwCallback_Interstitial(AdManager* adMgr) : mAdMgr(adMgr) {
  if (!adMgr) throw ArgumentNullException("adMgr");
}

void AdManager::AdNwCallback_Interstitial::adStatus(AdUnitStatus status, AdType adType) {
  LogStatus(status, adType);
  AdManagerCallback* game = mAdMgr->mAdMgrCb_Interstitial;
  if (!game) throw ArgumentNullException("mAdMgr.mAdMgrCb_Interstitial");
  switch (status) {
    case AdUnitStatus::AD_LOADED:
      engine::Log::Info("AdManager::INTERSTITIAL_AD_LOADED");
      game->OnAdLoaded(mAdMgr->Admob().getInterstitialAd(), AdType::INTERSTITIAL);
      break;
    case AdUnitStatus::AD_FAILED_TO_LOAD:
      engine::Log::Info("AdManager::INTERSTITIAL_AD_FAILED_TO_LOAD");
      break;
    case AdUnitStatus::AD_CLICKED:
      engine::Log::Info("AdManager::INTERSTITIAL_AD_CLICKED");
      // Adds to the same counter as banner clicks, so one click on each makes two towards the
      // limit.
      mAdMgr->CountClick();
      break;
    case AdUnitStatus::AD_CLOSED:
      engine::Log::Info("AdManager::INTERSTITIAL_AD_CLOSED");
      // For the ad gate this is what leads back to the menu.
      game->OnAdClosed(AdType::INTERSTITIAL);
      break;
    default:
      break;
  }
}

AdManager::AdNwCallback_Rewarded::AdNwCallback_Rewarded(AdManager* adMgr) : mAdMgr(adMgr) {
  if (!adMgr) throw ArgumentNullException("adMgr");
}

void AdManager::AdNwCallback_Rewarded::adStatus(AdUnitStatus status, AdType adType) {
  LogStatus(status, adType);
  AdManagerCallback* game = mAdMgr->mAdMgrCb_Rewarded;
  if (!game) throw ArgumentNullException("mAdMgr.mAdMgrCb_Rewarded");
  switch (status) {
    case AdUnitStatus::AD_LOADED:
      engine::Log::Info("AdManager::Rewarded_AD_LOADED");
      game->OnAdLoaded(mAdMgr->Admob().getRewardedVideoAd(), AdType::REWARDED_VIDEO);
      break;
    case AdUnitStatus::AD_FAILED_TO_LOAD:
      engine::Log::Info("AdManager::Rewarded_AD_FAILED_TO_LOAD");
      break;
    case AdUnitStatus::AD_CLOSED:
      engine::Log::Info("AdManager::Rewarded_AD_CLOSED");
      // Closing says nothing about the reward, which arrives as a status of its own. The ad gate
      // answers this call by requesting the next rewarded ad.
      game->OnAdClosed(AdType::REWARDED_VIDEO);
      break;
    case AdUnitStatus::AD_FAILED_TO_SHOW:
      game->OnAdClosed(AdType::REWARDED_VIDEO);  // the game goes on as if the player had closed it
      break;
    case AdUnitStatus::AD_USER_EARNED_REWARD:
      engine::Log::Info("AdManager::AD_USER_EARNED_REWARD");
      // The only path to the reward; a closed or failed ad alone does not grant it.
      game->OnUserEarnedReward(AdType::REWARDED_VIDEO);
      break;
    default:
      break;  // clicks on a rewarded ad are not counted
  }
}
