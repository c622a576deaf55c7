/*
 * Ties one rewarded ad to a numbered ad on the server, created with the Rewarded format. Calls
 * lock the weak reference first and have no effect once the server has ended.
 */
#include "services/mobileads/HouseRewardedAd.h"

#include "services/mobileads/HouseAdServer.h"

namespace services {
namespace {

int CreateOn(const std::weak_ptr<HouseAdServer>& server, AdFormat format, const std::string& adUnitId,
             AdPosition position) {
  const auto alive = server.lock();
  return alive ? alive->CreateAd(format, adUnitId, position) : 0;
}

}  // namespace

// The ad is created from the members, not the parameters, which have been moved from by then.
HouseRewardedAd::HouseRewardedAd(std::weak_ptr<HouseAdServer> server, std::string adUnitId)
    : mServer(std::move(server)),
      mAdUnitId(std::move(adUnitId)),
      mAd(CreateOn(mServer, AdFormat::Rewarded, mAdUnitId, AdPosition::Top)) {}

// Runs after an explicit Destroy() too, so the server can be asked twice to destroy the same
// number.
HouseRewardedAd::~HouseRewardedAd() { Destroy(); }

void HouseRewardedAd::AddEventHandlers(AdEventHandlers handlers) {
  if (const auto server = mServer.lock()) server->AddEventHandlers(mAd, std::move(handlers));
}

void HouseRewardedAd::LoadAd(const AdRequest&) {
  if (const auto server = mServer.lock()) server->LoadAd(mAd);
}

void HouseRewardedAd::Destroy() {
  if (const auto server = mServer.lock()) server->Destroy(mAd);
}

bool HouseRewardedAd::IsLoaded() const {
  const auto server = mServer.lock();
  return server && server->IsLoaded(mAd);
}

void HouseRewardedAd::Show() {
  if (const auto server = mServer.lock()) server->ShowFullScreen(mAd);
}

}  // namespace services
