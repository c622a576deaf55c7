#pragma once
// A interstitial ad of the house-ad network: a handle on one ad of the
// HouseAdServer, which may end before the handle (the ad then does nothing).
// Dropping the handle destroys the ad.

#include <memory>
#include <string>

#include "services/mobileads/InterstitialAd.h"

namespace services {

class HouseAdServer;

class HouseInterstitialAd : public InterstitialAd {
 public:
  HouseInterstitialAd(std::weak_ptr<HouseAdServer> server, std::string adUnitId);
  ~HouseInterstitialAd() override;
  HouseInterstitialAd(const HouseInterstitialAd&) = delete;
  HouseInterstitialAd& operator=(const HouseInterstitialAd&) = delete;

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
