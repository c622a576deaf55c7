#pragma once
// The mobile-ads SDK as the game's ad network adapter sees it: initialise
// once, configure the test devices, and create banners, interstitial and
// rewarded ads for ad unit ids. The created objects belong to the caller;
// dropping one destroys its ad.

#include <memory>
#include <string>

#include "services/Task.h"
#include "services/mobileads/AdTypes.h"
#include "services/mobileads/BannerView.h"
#include "services/mobileads/InterstitialAd.h"
#include "services/mobileads/RewardedAd.h"

namespace services {

class MobileAds {
 public:
  virtual ~MobileAds() = default;

  // Starts the SDK; the completion runs on the main thread. Ads may be
  // loaded before it has completed.
  virtual void Initialize(TaskCallback<NoValue> done) = 0;
  // Applies to the loads started afterwards.
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  virtual RequestConfiguration GetRequestConfiguration() const = 0;

  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;

  // The SDK the game talks to: the one installed by the application (not
  // owned), or else a house-ad network with the default settings.
  static MobileAds& DefaultInstance();
  static void SetDefaultInstance(MobileAds* instance);
};

}  // namespace services
