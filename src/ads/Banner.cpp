/*
 * Remembers the AdMob banner view it was last given, without owning it, and ignores other
 * networks.
 */
#include "ads/Banner.h"

#include <typeinfo>

#include "services/mobileads/BannerView.h"

const std::string Banner::TAG = std::string(AdConstants::TAG) + ":BannerWrapper";

// A null view clears the kept one. A failed cast throws before the assignment, so the earlier view
// stays.
void Banner::set(services::MobileAd* view, AdConstants::AdNetworkType adNetwork) {
  if (adNetwork != AdConstants::AdNetworkType::ADMOB_NETWORK) return;
  if (!view) {
    m_Admob_Banner_adView = nullptr;
    return;
  }
  // The reference form throws std::bad_cast for a view of another kind.
  m_Admob_Banner_adView = &dynamic_cast<services::BannerView&>(*view);
}

services::BannerView* Banner::getBanner(AdConstants::AdNetworkType adNetwork) const {
  return adNetwork == AdConstants::AdNetworkType::ADMOB_NETWORK ? m_Admob_Banner_adView : nullptr;
}
