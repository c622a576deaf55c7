#pragma once
// Holds one banner view per ad network; only AdMob banners exist, so only
// those are kept. Kept for a future second network: nothing uses it yet.

#include <string>

#include "ads/AdConstants.h"

namespace services {
class BannerView;
class MobileAd;
}  // namespace services

class Banner {
 public:
  // AdConstants::TAG + ":BannerWrapper".
  static const std::string TAG;

  // Keeps `view` for ADMOB_NETWORK (std::bad_cast when it is not a banner
  // view); other networks are ignored.
  void set(services::MobileAd* view, AdConstants::AdNetworkType adNetwork);
  // The kept view for ADMOB_NETWORK; nullptr for other networks.
  services::BannerView* getBanner(AdConstants::AdNetworkType adNetwork) const;
  void reset() { m_Admob_Banner_adView = nullptr; }

 private:
  services::BannerView* m_Admob_Banner_adView = nullptr;  // not owned
};
