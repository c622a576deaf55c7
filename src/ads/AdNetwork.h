#pragma once
// An ad network adapter as the ad manager drives it: start the network,
// create and load one ad of each type for an ad unit id, hand out the
// current ad objects and show them. Main thread only. The outcome of each
// creation arrives later as statuses on the given receiver.

#include <string>

#include "ads/AdConstants.h"

namespace engine {
class GameObject;
}

namespace services {
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace services

class IAdNetworkCallback;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void initialize(engine::GameObject* gameObject) = 0;
  virtual void createBannerAd(const std::string& ad_id, IAdNetworkCallback* cb) = 0;
  virtual void createInterstitialAd(const std::string& ad_id, IAdNetworkCallback* cb) = 0;
  virtual void createRewardedVideoAd(const std::string& ad_id, IAdNetworkCallback* cb) = 0;
  // The network's current ad of each type, or nullptr (not owned).
  virtual services::BannerView* getBannerAd() = 0;
  virtual services::InterstitialAd* getInterstitialAd() = 0;
  virtual services::RewardedAd* getRewardedVideoAd() = 0;
  // Whether an ad of the type was shown.
  virtual bool ShowAd(AdConstants::AdType adType) = 0;
};
