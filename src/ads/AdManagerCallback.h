#pragma once
// What the game hears from the ad manager (the game controller implements
// it). Every call arrives on the main thread: the network adapter hands the
// ad SDK's events over before anything reaches the manager.

#include <string>

#include "ads/AdConstants.h"

namespace services {
class MobileAd;
}

class AdManagerCallback {
 public:
  virtual ~AdManagerCallback() = default;

  // An ad of the type has loaded; `child` is the network's ad object.
  virtual void OnAdLoaded(services::MobileAd* child, AdConstants::AdType adType) = 0;
  // Take the ad of this type off the screen now (the click limit was reached).
  virtual void RemoveAd(AdConstants::AdType adType) = 0;
  // The player closed a full-screen ad, or a rewarded ad failed to show.
  virtual void OnAdClosed(AdConstants::AdType adType) = 0;
  // The player watched a rewarded ad to its end.
  virtual void OnUserEarnedReward(AdConstants::AdType adType) = 0;

  // How the ad log lines name this callback.
  virtual std::string ToString() const { return "AdManagerCallback"; }
};
