#pragma once
// A rewarded ad of the house-ad network (see HouseFullScreenAd).

#include <memory>
#include <string>
#include <utility>

#include "services/mobileads/HouseFullScreenAd.h"
#include "services/mobileads/RewardedAd.h"

namespace services {

class HouseRewardedAd : public HouseFullScreenAd<RewardedAd> {
 public:
  HouseRewardedAd(std::weak_ptr<HouseAdServer> server, std::string adUnitId)
      : HouseFullScreenAd(std::move(server), std::move(adUnitId), AdFormat::Rewarded) {}
};

}  // namespace services
