#pragma once
// The game controller's side of the ad manager: a loaded rewarded ad makes
// the answer-reveal button clickable, a closed one makes it wait for the
// next (which it requests at once), a watched one reveals the answer, a
// closed interstitial returns to the mode selection, and the manager's
// removal requests dispose of the banner or the interstitial.
//
// What a call changes in the game runs on the main thread (posted there),
// and only while the controller still lives: the ad manager outlives the
// scene and keeps a plain pointer to the latest callback of each ad type, so
// a callback lives on after its controller and then does nothing.

#include <memory>
#include <string>

#include "ads/AdManagerCallback.h"
#include "shell/GameController.h"

class GameController::AdMgrCb : public AdManagerCallback {
 public:
  // Raises ArgumentNullException naming "gc" without a controller.
  explicit AdMgrCb(GameController* gc);

  void OnAdLoaded(services::MobileAd* child, AdConstants::AdType adType) override;
  void RemoveAd(AdConstants::AdType adType) override;
  void OnAdClosed(AdConstants::AdType adType) override;
  void OnUserEarnedReward(AdConstants::AdType adType) override;
  std::string ToString() const override { return "GameController+AdMgrCb"; }

 private:
  // Runs `work` on the main thread next frame, unless the controller is gone by then.
  void OnMainThread(void (GameController::*work)());

  bool ControllerAlive() const { return !mAlive.expired(); }

  GameController* mGCRef;
  std::weak_ptr<int> mAlive;  // the controller's lifetime token
};
