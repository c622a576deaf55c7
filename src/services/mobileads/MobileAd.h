#pragma once
// What every ad of the mobile-ads layer offers: event subscription, loading
// and destruction. Destroying an ad (or letting its object go) takes it off
// the screen, and once Destroy() has returned none of its handlers runs
// again. Destroy() may be called from any thread, handlers included.

#include <string>

#include "services/mobileads/AdEventHandlers.h"
#include "services/mobileads/AdTypes.h"

namespace services {

class MobileAd {
 public:
  virtual ~MobileAd() = default;
  // Adds a set of handlers; every added set hears every later event.
  virtual void AddEventHandlers(AdEventHandlers handlers) = 0;
  // Main thread. Starts loading; the outcome arrives as onAdLoaded or
  // onAdFailedToLoad. Loading again replaces the ad's content.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Destroy() = 0;
  virtual const std::string& AdUnitId() const = 0;
};

}  // namespace services
