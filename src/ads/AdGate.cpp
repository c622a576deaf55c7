// The ad gate: its callback object for the ad manager and the thin
// wrappers the quiz and the puzzle call (set up the three ads of a round,
// show and remove the banner, show or remove the interstitial, show the
// rewarded ad).

#include "ads/AdGate.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/AdConstants.h"
#include "ads/AdHost.h"
#include "ads/AdManager.h"
#include "ads/AdMgrCb.h"
#include "ads/Rules.h"
#include "core/ArgumentNullException.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/ui/Button.h"

using engine::Log;
using AdType = AdConstants::AdType;

// ---- The callback object ----

AdGate::AdMgrCb::AdMgrCb(AdGate* gc) : mGCRef(gc) {
  // The initialiser list only stores the pointer; this check has to precede the first read through
  // it on the next line.
  if (!gc) throw ArgumentNullException("gc");
  // A weak watch on the gate's token. It expires with the gate, while this object can live on for
  // the manager's sake.
  mAlive = gc->mLifetime;
}

void AdGate::AdMgrCb::OnAdLoaded(services::MobileAd* child, AdType adType) {
  if (!child) throw ArgumentNullException("child");
  Log::Info("AdManagerCallback:onAdLoaded:" + AdConstants::Name(adType));
  if (!ControllerAlive()) return;
  if (adType == AdType::REWARDED_VIDEO && mGCRef->mAnswerAdButton) mGCRef->mAnswerAdButton->SetInteractable(true);
}

void AdGate::AdMgrCb::RemoveAd(AdType adType) {
  Log::Info("AdManagerCallback:RemoveAd called:" + AdConstants::Name(adType));
  if (!ControllerAlive()) return;
  // A rewarded ad is left alone: there is no branch for it, and the manager asks only for banners
  // and interstitials to be removed.
  if (adType == AdType::INTERSTITIAL) mGCRef->DisposeInterstitialAd();
  if (adType == AdType::BANNER) mGCRef->DisposeBannerAd();
}

void AdGate::AdMgrCb::OnAdClosed(AdType adType) {
  Log::Info("AdManagerCallback:OnAdClosed:" + AdConstants::Name(adType));
  if (!ControllerAlive()) return;
  if (adType == AdType::REWARDED_VIDEO) {
    // Switched off before the new request, because the next load event switches the button on
    // again; in the other order a load reported during the request would be undone.
    if (mGCRef->mAnswerAdButton) mGCRef->mAnswerAdButton->SetInteractable(false);
    mGCRef->mAmobRewardedAdClosed = true;
    if (mGCRef->mAdManager) mGCRef->mAdManager->requestAd(AdType::REWARDED_VIDEO, this);
  } else if (adType == AdType::INTERSTITIAL) {
    // The scene change is posted rather than run inside the ad's own callback.
    OnMainThread(&AdHost::ReturnToMenu);
  }
}

void AdGate::AdMgrCb::OnUserEarnedReward(AdType adType) {
  if (adType == AdType::REWARDED_VIDEO) OnMainThread(&AdHost::HighlightCorrectAnswer);
}

void AdGate::AdMgrCb::OnMainThread(void (AdHost::*work)()) {
  if (!ControllerAlive()) return;
  AdHost* host = &mGCRef->mHost;
  // The task captures the host and the weak token, not this object or the gate. The token is
  // tested again when the task runs, since the gate may be destroyed between posting and running.
  engine::MainThreadDispatcher::Instance().Post([host, alive = mAlive, work] {
    if (alive.lock()) (host->*work)();
  });
}

AdGate::AdMgrCb& AdGate::adManagerCallback() {
  if (!mAdMgrCallback) {
    // One object serves all three ad types; the type passed to each call tells them apart.
    mAdMgrCallback = std::make_shared<AdMgrCb>(this);
    // The manager may still call it after this gate's scene is gone (one
    // small object per gate ever made).
    static std::vector<std::shared_ptr<AdMgrCb>> keptForTheManager;
    keptForTheManager.push_back(mAdMgrCallback);
  }
  return *mAdMgrCallback;
}

// ---- The gate ----

AdGate::AdGate(AdHost& host) : mHost(host) {}

AdGate::~AdGate() = default;

void AdGate::AttachAdManager(engine::GameObject& owner) { mAdManager = &AdManager::getInstance(&owner); }

void AdGate::FindAnswerAdButton() {
  if (mAnswerAdGO) mAnswerAdButton = mAnswerAdGO->GetComponent<engine::Button>();
}

void AdGate::DisableAnswerAdButton() {
  if (mAnswerAdButton) mAnswerAdButton->SetInteractable(false);
}

void AdGate::OnResumeAfterRewardedAd(bool pause) {
  // Acts only on the return from the background, and once per closed ad, as the flag is cleared
  // below.
  if (pause || !mAmobRewardedAdClosed) return;
  mAmobRewardedAdClosed = false;
  DisableAnswerAdButton();
}

// ---- Wrappers over the ad manager ----

void AdGate::setupAds() {
  // Without an attached manager this and the other wrappers do nothing, so attaching has to come
  // first.
  if (!mAdManager) return;
  AdMgrCb& callback = adManagerCallback();
  mAdManager->requestAd(AdType::BANNER, &callback);
  mAdManager->requestAd(AdType::INTERSTITIAL, &callback);
  mAdManager->requestAd(AdType::REWARDED_VIDEO, &callback);
}

void AdGate::ShowBannerAd() {
  Log::Info("ShowBannerAd");
  if (mAdManager) mAdManager->ShowAd(AdType::BANNER);
}

void AdGate::DisposeBannerAd() {
  if (mAdManager) mAdManager->DisposeAd(AdType::BANNER);
}

// False also covers a missing manager and suppressed ads, where the network is never asked.
bool AdGate::ShowInterstitialAd() { return mAdManager && mAdManager->ShowAd(AdType::INTERSTITIAL); }

void AdGate::DisposeInterstitialAd() {
  if (mAdManager) mAdManager->DisposeAd(AdType::INTERSTITIAL);
}

void AdGate::ShowRewardedAd() {
  if (mAdManager) mAdManager->ShowAd(AdType::REWARDED_VIDEO);
}

bool AdGate::isConfirmBeforeShowingRewardedAdEnabled() const {
  // Until the rules exist the answer is no; the check keeps getInstance from being called before
  // then.
  return Rules::IsCreated() && Rules::getInstance().isConfirmBeforeShowingRewardedAdEnabled();
}
