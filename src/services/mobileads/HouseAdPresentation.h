#pragma once
// The side of the house-ad network that the game's UI draws and the player
// touches. Main thread. Update() advances the countdown of the full-screen
// ad and finishes loads that are due, from the network's clock; the engine
// calls it every frame (HouseAdFrameDriver), tests call it after setting
// their clock.

#include "services/mobileads/HouseAdScreen.h"

namespace services {

class HouseAdPresentation {
 public:
  virtual ~HouseAdPresentation() = default;

  virtual void Update() = 0;
  virtual HouseAdScreen Screen() const = 0;
  // The close button of the full-screen panel: true when it closed the ad.
  // An interstitial closes once its countdown has run out; a rewarded ad at
  // any time, but only one whose countdown ran out has earned its reward.
  virtual bool Close() = 0;
  // The player tapped the banner / the full-screen panel (followed the ad).
  virtual bool ClickBanner() = 0;
  virtual bool ClickFullScreenAd() = 0;
};

}  // namespace services
