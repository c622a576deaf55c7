#pragma once
// An ad that takes the whole screen until the player closes it: shown once
// per load (a second Show() is reported as onAdFailedToShow).

#include "services/mobileads/MobileAd.h"

namespace services {

class FullScreenAd : public MobileAd {
 public:
  // Whether the ad has loaded and was not shown yet.
  virtual bool IsLoaded() const = 0;
  // Main thread. Raises onAdOpening, or onAdFailedToShow when the ad is not
  // loaded, was shown already or another full-screen ad is on screen.
  virtual void Show() = 0;
};

}  // namespace services
