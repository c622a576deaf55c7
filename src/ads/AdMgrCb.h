#pragma once
// The ad gate's side of the ad manager: a loaded rewarded ad makes
// the answer-reveal button clickable, a closed one makes it wait for the
// next (which it requests at once), a watched one reveals the answer, a
// closed interstitial returns to the mode selection, and the manager's
// removal requests dispose of the banner or the interstitial.
//
// What a call changes in the game runs on the main thread (posted there),
// and only while the gate still lives: the ad manager outlives the scene
// and keeps a plain pointer to the latest callback of each ad type, so a
// callback lives on after its gate and then does nothing.

#include <memory>
#include <string>

#include "ads/AdGate.h"
#include "ads/AdHost.h"
#include "ads/AdManagerCallback.h"

class AdGate::AdMgrCb : public AdManagerCallback {
 public:
  // Raises ArgumentNullException naming "gc" without a gate.
  explicit AdMgrCb(AdGate* gc);

  void OnAdLoaded(services::MobileAd* child, AdConstants::AdType adType) override;
  void RemoveAd(AdConstants::AdType adType) override;
  void OnAdClosed(AdConstants::AdType adType) override;
  void OnUserEarnedReward(AdConstants::AdType adType) override;
  std::string ToString() const override { return "GameController+AdMgrCb"; }

 private:
  // Runs `work` on the main thread next frame, unless the gate is gone by then.
  void OnMainThread(void (AdHost::*work)());

  bool ControllerAlive() const { return !mAlive.expired(); }

  AdGate* mGCRef;
  std::weak_ptr<int> mAlive;  // the gate's lifetime token
};
