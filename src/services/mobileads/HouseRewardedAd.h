#pragma once
// A rewarded ad of the house-ad network: a handle on one ad of the
// HouseAdServer, which may end before the handle (the ad then does nothing).
// Dropping the handle destroys the ad.

#include <memory>
#include <string>

#include "services/mobileads/RewardedAd.h"

namespace services {

class HouseAdServer;

class HouseRewardedAd : public RewardedAd {
 public:
  HouseRewardedAd(std::weak_ptr<HouseAdServer> server, std::string adUnitId);
  ~HouseRewardedAd() override;
  HouseRewardedAd(const HouseRewardedAd&) = delete;
  HouseRewardedAd& operator=(const HouseRewardedAd&) = delete;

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

}  // namespace services
