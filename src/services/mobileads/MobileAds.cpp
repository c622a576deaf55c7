/*
 * Gives access to the shared ads instance; the fallback network is built from HouseAdSettings{},
 * not from values read from the config.
 */
#include "services/mobileads/MobileAds.h"

#include <memory>

#include "engine/SingleInstance.h"
#include "services/mobileads/HouseAdNetwork.h"

namespace services {

MobileAds& MobileAds::DefaultInstance() {
  return engine::SingleInstance<MobileAds>::Get([] { return std::make_unique<HouseAdNetwork>(HouseAdSettings{}); });
}

void MobileAds::SetDefaultInstance(MobileAds* instance) { engine::SingleInstance<MobileAds>::PutInPlace(instance); }

}  // namespace services
