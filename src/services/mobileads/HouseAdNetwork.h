#pragma once
// The ad network the game runs with on this machine: house ads, which
// promote the game itself. An ad loads after the configured delay (or fails
// with "no fill" when so configured, or for want of a network) and is drawn
// by the game's UI from HouseAdPresentation: the banner as a strip at its
// position, the interstitial and the rewarded ad as a full-screen panel
// with a geography fact or a puzzle promotion, a countdown and a close
// button. Every ad event is raised on the network's own event thread, as a
// real ad SDK does.
//
// The clock is given (seconds); by default the current engine's unscaled
// time, so that pausing the game (time scale 0) does not stop the
// countdown. Ad objects may outlive the network: they then do nothing.

#include <chrono>
#include <memory>

#include "services/mobileads/HouseAdPresentation.h"
#include "services/mobileads/HouseAdServer.h"
#include "services/mobileads/MobileAds.h"
#include "services/mobileads/MobileAdsSettings.h"

namespace services {

class HouseAdNetwork : public MobileAds, public HouseAdPresentation {
 public:
  explicit HouseAdNetwork(HouseAdSettings settings, HouseAdClock clock = EngineUnscaledClock());
  ~HouseAdNetwork() override;
  HouseAdNetwork(const HouseAdNetwork&) = delete;
  HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

  // MobileAds
  void Initialize(TaskCallback<NoValue> done) override;
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  RequestConfiguration GetRequestConfiguration() const override;
  std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

  // HouseAdPresentation
  void Update() override;
  HouseAdScreen Screen() const override;
  bool Close() override;
  bool ClickBanner() override;
  bool ClickFullScreenAd() override;

  // The id under which this device is configured as a test device.
  const std::string& DeviceId() const { return mServer->DeviceId(); }
  // Waits until every event raised so far has been delivered to the
  // handlers, at most `timeout`. For scripted runs and tests.
  bool WaitUntilEventsRaised(std::chrono::milliseconds timeout) { return mServer->WaitUntilEventsRaised(timeout); }

  // The current engine's unscaled time; 0 without an engine.
  static HouseAdClock EngineUnscaledClock();

 private:
  // Shared with the ad objects, which hold it weakly: when the network
  // ends, their calls find no server and do nothing.
  std::shared_ptr<HouseAdServer> mServer;
};

}  // namespace services
