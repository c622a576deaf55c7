/*
 * Ties one interstitial to a numbered ad on the server, held weakly so that the handle does not
 * keep the server alive. The number is obtained at construction and passed with each later call.
 */
#include "services/mobileads/HouseInterstitialAd.h"

#include "services/mobileads/HouseAdServer.h"

namespace services {
namespace {

int CreateOn(const std::weak_ptr<HouseAdServer>& server, AdFormat format, const std::string& adUnitId,
             AdPosition position) {
  // A server that is already gone gives 0. That number never reaches a server, because an expired
  // weak reference cannot be locked again.
  const auto alive = server.lock();
  return alive ? alive->CreateAd(format, adUnitId, position) : 0;
}

}  // namespace

HouseInterstitialAd::HouseInterstitialAd(std::weak_ptr<HouseAdServer> server, std::string adUnitId)
    : mServer(std::move(server)),
      mAdUnitId(std::move(adUnitId)),
      mAd(CreateOn(mServer, AdFormat::Interstitial, mAdUnitId, AdPosition::Top)) {}

HouseInterstitialAd::~HouseInterstitialAd() { Destroy(); }

void HouseInterstitialAd::AddEventHandlers(AdEventHandlers handlers) {
  if (const auto server = mServer.lock()) server->AddEventHandlers(mAd, std::move(handlers));
}

// The request's content is not used; the server is told only the ad's number.
void HouseInterstitialAd::LoadAd(const AdRequest&) {
  if (const auto server = mServer.lock()) server->LoadAd(mAd);
}

void HouseInterstitialAd::Destroy() {
  if (const auto server = mServer.lock()) server->Destroy(mAd);
}

bool HouseInterstitialAd::IsLoaded() const {
  const auto server = mServer.lock();
  return server && server->IsLoaded(mAd);
}

void HouseInterstitialAd::Show() {
  if (const auto server = mServer.lock()) server->ShowFullScreen(mAd);
}

}  // namespace services
