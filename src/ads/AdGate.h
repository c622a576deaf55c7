#pragma once
// The game's gate to the ad manager: the three ads a round or a puzzle asks
// for, the banner shown and removed, the interstitial that leads back to the
// mode selection, the rewarded ad that reveals an answer, and the answer-ad
// button that is clickable only while a rewarded ad is loaded. The manager
// calls back through AdMgrCb (ads/AdMgrCb.h). Main thread only.

#include <memory>

class AdHost;
class AdManager;

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class AdGate {
 public:
  // The gate's callback object for the ad manager (ads/AdMgrCb.h).
  class AdMgrCb;

  explicit AdGate(AdHost& host);
  ~AdGate();

  // The game screen's answer-ad button (scene reference).
  engine::GameObject* mAnswerAdGO = nullptr;
  bool mAmobRewardedAdClosed = false;  // a rewarded ad closed while in the background

  // The ad manager's calls reach the game through this object (made on first use).
  AdMgrCb& adManagerCallback();
  void setupAds();
  void ShowBannerAd();
  void DisposeBannerAd();
  // Shows the interstitial; false when there is none to show.
  bool ShowInterstitialAd();
  void DisposeInterstitialAd();
  void ShowRewardedAd();
  // Whether the ad rules want the player asked before a rewarded ad.
  bool isConfirmBeforeShowingRewardedAdEnabled() const;

 protected:
  // The game's one ad manager, kept on `owner` (at the scene's wake).
  void AttachAdManager(engine::GameObject& owner);
  // The answer-ad button's clickable part (at the scene's start).
  void FindAnswerAdButton();
  // Nothing to reveal by ad until a rewarded ad loads again.
  void DisableAnswerAdButton();
  // Back from the background after a rewarded ad closed there: the button
  // waits for the next ad.
  void OnResumeAfterRewardedAd(bool pause);

 private:
  AdHost& mHost;
  AdManager* mAdManager = nullptr;
  engine::Button* mAnswerAdButton = nullptr;
  std::shared_ptr<AdMgrCb> mAdMgrCallback;                    // shared: the manager may outlive the gate
  std::shared_ptr<int> mLifetime = std::make_shared<int>(0);  // watched by the callback
};
