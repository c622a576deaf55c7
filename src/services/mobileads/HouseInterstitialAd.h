#pragma once
// An interstitial ad of the house-ad network (see HouseFullScreenAd).

#include <memory>
#include <string>
#include <utility>

#include "services/mobileads/HouseFullScreenAd.h"
#include "services/mobileads/InterstitialAd.h"

namespace services {

class HouseInterstitialAd : public HouseFullScreenAd<InterstitialAd> {
 public:
  HouseInterstitialAd(std::weak_ptr<HouseAdServer> server, std::string adUnitId)
      : HouseFullScreenAd(std::move(server), std::move(adUnitId), AdFormat::Interstitial) {}
};

}  // namespace services
