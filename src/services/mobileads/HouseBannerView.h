#pragma once
// A banner of the house-ad network: a handle on one ad of the
// HouseAdServer, which may end before the handle (the ad then does nothing).
// Dropping the handle destroys the ad.

#include <memory>
#include <string>

#include "services/mobileads/BannerView.h"

namespace services {

class HouseAdServer;

class HouseBannerView : public BannerView {
 public:
  HouseBannerView(std::weak_ptr<HouseAdServer> server, std::string adUnitId, AdSize size, AdPosition position);
  ~HouseBannerView() override;
  HouseBannerView(const HouseBannerView&) = delete;
  HouseBannerView& operator=(const HouseBannerView&) = delete;

  void AddEventHandlers(AdEventHandlers handlers) override;
  void LoadAd(const AdRequest& request) override;
  void Destroy() override;
  const std::string& AdUnitId() const override { return mAdUnitId; }
  void Show() override;
  void Hide() override;
  AdPosition Position() const override { return mPosition; }
  AdSize Size() const override { return mSize; }

 private:
  const std::weak_ptr<HouseAdServer> mServer;
  const std::string mAdUnitId;
  const AdSize mSize;
  const AdPosition mPosition;
  const int mAd;  // the ad's number on the server
};

}  // namespace services
