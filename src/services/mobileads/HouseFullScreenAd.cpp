/*
 * Implements the full-screen handle once for both ad interfaces. The constructor registers an ad
 * of the given format and keeps its number, and the other methods look that number up on the
 * server if it still exists. The template bodies live here, so the two instantiations at the end
 * are what other source files link against.
 */
#include "services/mobileads/HouseFullScreenAd.h"

#include "services/mobileads/HouseAdServer.h"

namespace services {
namespace {

int CreateOn(const std::weak_ptr<HouseAdServer>& server, AdFormat format, const std::string& adUnitId) {
  const auto alive = server.lock();
  // Full-screen ads have no place on the screen; the server wants one anyway.
  return alive ? alive->CreateAd(format, adUnitId, AdPosition::Top) : 0;
}

}  // namespace

template <class FullScreenInterface>
HouseFullScreenAd<FullScreenInterface>::HouseFullScreenAd(std::weak_ptr<HouseAdServer> server, std::string adUnitId,
                                                          AdFormat format)
    : mServer(std::move(server)), mAdUnitId(std::move(adUnitId)), mAd(CreateOn(mServer, format, mAdUnitId)) {}

template <class FullScreenInterface>
HouseFullScreenAd<FullScreenInterface>::~HouseFullScreenAd() {
  Destroy();
}

template <class FullScreenInterface>
void HouseFullScreenAd<FullScreenInterface>::AddEventHandlers(AdEventHandlers handlers) {
  if (const auto server = mServer.lock()) server->AddEventHandlers(mAd, std::move(handlers));
}

template <class FullScreenInterface>
void HouseFullScreenAd<FullScreenInterface>::LoadAd(const AdRequest&) {
  if (const auto server = mServer.lock()) server->LoadAd(mAd);
}

template <class FullScreenInterface>
void HouseFullScreenAd<FullScreenInterface>::Destroy() {
  if (const auto server = mServer.lock()) server->Destroy(mAd);
}

// The locked pointer stays in a local so that the server outlives the query. A server that is gone
// reads as not loaded.
template <class FullScreenInterface>
bool HouseFullScreenAd<FullScreenInterface>::IsLoaded() const {
  const auto server = mServer.lock();
  return server && server->IsLoaded(mAd);
}

template <class FullScreenInterface>
void HouseFullScreenAd<FullScreenInterface>::Show() {
  if (const auto server = mServer.lock()) server->ShowFullScreen(mAd);
}

// These pair with the extern declarations in the header; another interface needs a line in both
// places.
template class HouseFullScreenAd<InterstitialAd>;
template class HouseFullScreenAd<RewardedAd>;

}  // namespace services
