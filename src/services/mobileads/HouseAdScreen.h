#pragma once
// What the house-ad network has on screen now, for the game's UI to draw:
// the banner strip and the full-screen panel. Plain values, taken as one
// snapshot (HouseAdPresentation::Screen).

#include <string>

#include "services/mobileads/AdTypes.h"
#include "services/mobileads/HouseAdCreative.h"

namespace services {

struct HouseBannerStrip {
  bool visible = false;
  AdPosition position = AdPosition::Top;
  AdSize size = AdSize::Banner();
  std::string line;
  bool testAd = false;  // drawn with a "Test Ad" label
};

struct HouseFullScreenPanel {
  bool visible = false;
  AdFormat format = AdFormat::Interstitial;  // Interstitial or Rewarded
  HouseAdCreativeKind kind = HouseAdCreativeKind::GeographyFact;
  std::string headline;
  std::string text;
  double secondsLeft = 0;  // of the countdown, as of the last Update()
  bool closable = false;   // the close button works
  bool rewardEarned = false;
  bool testAd = false;
};

struct HouseAdScreen {
  HouseBannerStrip banner;
  HouseFullScreenPanel fullScreen;
};

}  // namespace services
