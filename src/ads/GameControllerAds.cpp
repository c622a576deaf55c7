// The game controller's ads: its callback object for the ad manager and the
// thin wrappers the quiz and the puzzle call (set up the three ads of a
// round, show and remove the banner, remove the interstitial).

#include <memory>
#include <string>
#include <vector>

#include "ads/AdConstants.h"
#include "ads/AdManager.h"
#include "ads/GameControllerAdMgrCb.h"
#include "core/ArgumentNullException.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/ui/Button.h"
#include "shell/GameController.h"

using engine::Log;
using AdType = AdConstants::AdType;

// ---- The callback object ----

GameController::AdMgrCb::AdMgrCb(GameController* gc) : mGCRef(gc) {
  if (!gc) throw ArgumentNullException("gc");
  mAlive = gc->mLifetime;
}

void GameController::AdMgrCb::OnAdLoaded(services::MobileAd* child, AdType adType) {
  if (!child) throw ArgumentNullException("child");
  Log::Info("AdManagerCallback:onAdLoaded:" + AdConstants::Name(adType));
  if (!ControllerAlive()) return;
  if (adType == AdType::REWARDED_VIDEO && mGCRef->mAnswerAdButton) mGCRef->mAnswerAdButton->SetInteractable(true);
}

void GameController::AdMgrCb::RemoveAd(AdType adType) {
  Log::Info("AdManagerCallback:RemoveAd called:" + AdConstants::Name(adType));
  if (!ControllerAlive()) return;
  if (adType == AdType::INTERSTITIAL) mGCRef->DisposeInterstitialAd();
  if (adType == AdType::BANNER) mGCRef->DisposeBannerAd();
}

void GameController::AdMgrCb::OnAdClosed(AdType adType) {
  Log::Info("AdManagerCallback:OnAdClosed:" + AdConstants::Name(adType));
  if (!ControllerAlive()) return;
  if (adType == AdType::REWARDED_VIDEO) {
    if (mGCRef->mAnswerAdButton) mGCRef->mAnswerAdButton->SetInteractable(false);
    mGCRef->mAmobRewardedAdClosed = true;
    if (mGCRef->mAdManager) mGCRef->mAdManager->requestAd(AdType::REWARDED_VIDEO, this);
  } else if (adType == AdType::INTERSTITIAL) {
    OnMainThread(&GameController::ReturnToMenu);
  }
}

void GameController::AdMgrCb::OnUserEarnedReward(AdType adType) {
  if (adType == AdType::REWARDED_VIDEO) OnMainThread(&GameController::HighlightCorrectAnswer);
}

void GameController::AdMgrCb::OnMainThread(void (GameController::*work)()) {
  if (!ControllerAlive()) return;
  GameController* gc = mGCRef;
  engine::MainThreadDispatcher::Instance().Post([gc, alive = mAlive, work] {
    if (alive.lock()) (gc->*work)();
  });
}

GameController::AdMgrCb& GameController::adManagerCallback() {
  if (!mAdMgrCallback) {
    mAdMgrCallback = std::make_shared<AdMgrCb>(this);
    // The manager may still call it after this controller's scene is gone
    // (one small object per controller ever made).
    static std::vector<std::shared_ptr<AdMgrCb>> keptForTheManager;
    keptForTheManager.push_back(mAdMgrCallback);
  }
  return *mAdMgrCallback;
}

// ---- Wrappers over the ad manager ----

void GameController::setupAds() {
  if (!mAdManager) return;
  AdMgrCb& callback = adManagerCallback();
  mAdManager->requestAd(AdType::BANNER, &callback);
  mAdManager->requestAd(AdType::INTERSTITIAL, &callback);
  mAdManager->requestAd(AdType::REWARDED_VIDEO, &callback);
}

void GameController::ShowBannerAd() {
  Log::Info("ShowBannerAd");
  if (mAdManager) mAdManager->ShowAd(AdType::BANNER);
}

void GameController::DisposeBannerAd() {
  if (mAdManager) mAdManager->DisposeAd(AdType::BANNER);
}

void GameController::DisposeInterstitialAd() {
  if (mAdManager) mAdManager->DisposeAd(AdType::INTERSTITIAL);
}
