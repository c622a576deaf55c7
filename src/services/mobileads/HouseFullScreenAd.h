#pragma once
// A full-screen ad of the house-ad network: a handle on one ad of the
// HouseAdServer, which may end before the handle (the ad then does nothing).
// Dropping the handle destroys the ad. The interstitial and the rewarded ad
// differ only in the format they register with the server, so both are this
// one handle over their own interface (HouseInterstitialAd, HouseRewardedAd):
// MobileAds hands them out as InterstitialAd and RewardedAd, which are
// separate branches under FullScreenAd.

#include <memory>
#include <string>
#include <type_traits>

#include "services/mobileads/AdTypes.h"
#include "services/mobileads/FullScreenAd.h"
#include "services/mobileads/InterstitialAd.h"
#include "services/mobileads/RewardedAd.h"

namespace services {

class HouseAdServer;

template <class FullScreenInterface>
class HouseFullScreenAd : public FullScreenInterface {
  static_assert(std::is_base_of_v<FullScreenAd, FullScreenInterface>,
                "a house full-screen ad implements a full-screen ad interface");

 public:
  // `format` is Interstitial or Rewarded: it decides how the server counts
  // down, closes and rewards the ad.
  HouseFullScreenAd(std::weak_ptr<HouseAdServer> server, std::string adUnitId, AdFormat format);
  ~HouseFullScreenAd() override;
  HouseFullScreenAd(const HouseFullScreenAd&) = delete;
  HouseFullScreenAd& operator=(const HouseFullScreenAd&) = delete;

  void AddEventHandlers(AdEventHandlers handlers) override;
  void LoadAd(const AdRequest& request) override;
  void Destroy() override;
  const std::string& AdUnitId() const override { return mAdUnitId; }
  bool IsLoaded() const override;
  void Show() override;

 private:
  const std::weak_ptr<HouseAdServer> mServer;
  const std::string mAdUnitId;
  const int mAd;  // the ad's number on the server
};

// Built once, in HouseFullScreenAd.cpp, for the two full-screen interfaces.
extern template class HouseFullScreenAd<InterstitialAd>;
extern template class HouseFullScreenAd<RewardedAd>;

}  // namespace services
