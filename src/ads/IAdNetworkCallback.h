#pragma once
// What an ad network adapter reports about the ads it was asked for: one
// status per SDK event that matters, with the type of the ad. Implemented
// by the ad manager's receivers; called on the main thread.

#include <string>

#include "ads/AdConstants.h"

class IAdNetworkCallback {
 public:
  virtual ~IAdNetworkCallback() = default;

  virtual void adStatus(AdConstants::AdUnitStatus status, AdConstants::AdType adType) = 0;

  // How the ad log lines name this receiver.
  virtual std::string ToString() const { return "IAdNetworkCallback"; }
};
