/*
 * Forwards the calls of both interfaces to one HouseAdServer: the game creates ads through one,
 * the UI draws and taps them through the other. Because they share that server, a banner created
 * here appears in Screen() once it has been loaded and an Update() has finished the load.
 */
#include "services/mobileads/HouseAdNetwork.h"

#include "engine/Engine.h"
#include "services/mobileads/HouseBannerView.h"
#include "services/mobileads/HouseInterstitialAd.h"
#include "services/mobileads/HouseRewardedAd.h"

namespace services {

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings, HouseAdClock clock)
    : mServer(std::make_shared<HouseAdServer>(std::move(settings), std::move(clock))) {}

// Shuts down explicitly instead of waiting for the last shared pointer to go, so handlers stop
// being called even if an ad object still holds the server for a moment.
HouseAdNetwork::~HouseAdNetwork() { mServer->Shutdown(); }

HouseAdClock HouseAdNetwork::EngineUnscaledClock() {
  // The engine is looked up on each call, so the clock follows whichever is current. If it drops
  // to 0, the server keeps its last, larger time.
  return [] { return engine::Engine::HasCurrent() ? engine::Engine::Current().time().unscaledTime : 0.0; };
}

void HouseAdNetwork::Initialize(TaskCallback<NoValue> done) { mServer->Initialize(std::move(done)); }

void HouseAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
  mServer->SetRequestConfiguration(configuration);
}

RequestConfiguration HouseAdNetwork::GetRequestConfiguration() const { return mServer->GetRequestConfiguration(); }

std::unique_ptr<BannerView> HouseAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                             AdPosition position) {
  return std::make_unique<HouseBannerView>(mServer, adUnitId, size, position);
}

std::unique_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitialAd(const std::string& adUnitId) {
  return std::make_unique<HouseInterstitialAd>(mServer, adUnitId);
}

std::unique_ptr<RewardedAd> HouseAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
  return std::make_unique<HouseRewardedAd>(mServer, adUnitId);
}

void HouseAdNetwork::Update() { mServer->Update(); }
HouseAdScreen HouseAdNetwork::Screen() const { return mServer->Screen(); }
bool HouseAdNetwork::Close() { return mServer->Close(); }
bool HouseAdNetwork::ClickBanner() { return mServer->ClickBanner(); }
bool HouseAdNetwork::ClickFullScreenAd() { return mServer->ClickFullScreenAd(); }

}  // namespace services
