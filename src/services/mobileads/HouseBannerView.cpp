/*
 * Passes banner calls on to the ad server, which it reaches through a weak reference. Construction
 * registers the ad and keeps the number it is given; later calls lock the reference for their own
 * duration and name the ad by that number. Once the server is gone, they do nothing.
 */
#include "services/mobileads/HouseBannerView.h"

#include "services/mobileads/HouseAdServer.h"

namespace services {
namespace {

int CreateOn(const std::weak_ptr<HouseAdServer>& server, AdFormat format, const std::string& adUnitId,
             AdPosition position, AdSize size) {
  const auto alive = server.lock();
  return alive ? alive->CreateAd(format, adUnitId, position, size) : 0;
}

}  // namespace

// mAd comes last because it is built from mServer and mAdUnitId: the parameters they were moved
// from can no longer be used.
HouseBannerView::HouseBannerView(std::weak_ptr<HouseAdServer> server, std::string adUnitId, AdSize size,
                                 AdPosition position)
    : mServer(std::move(server)),
      mAdUnitId(std::move(adUnitId)),
      mSize(size),
      mPosition(position),
      mAd(CreateOn(mServer, AdFormat::Banner, mAdUnitId, position, size)) {}

HouseBannerView::~HouseBannerView() { Destroy(); }

void HouseBannerView::AddEventHandlers(AdEventHandlers handlers) {
  if (const auto server = mServer.lock()) server->AddEventHandlers(mAd, std::move(handlers));
}

void HouseBannerView::LoadAd(const AdRequest&) {
  if (const auto server = mServer.lock()) server->LoadAd(mAd);
}

void HouseBannerView::Destroy() {
  if (const auto server = mServer.lock()) server->Destroy(mAd);
}

void HouseBannerView::Show() {
  if (const auto server = mServer.lock()) server->SetBannerHidden(mAd, false);
}

void HouseBannerView::Hide() {
  if (const auto server = mServer.lock()) server->SetBannerHidden(mAd, true);
}

}  // namespace services
