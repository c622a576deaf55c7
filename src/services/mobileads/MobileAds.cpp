#include "services/mobileads/MobileAds.h"

#include "services/mobileads/HouseAdNetwork.h"

namespace services {
namespace {

MobileAds*& InstalledInstance() {
  static MobileAds* installed = nullptr;
  return installed;
}

}  // namespace

MobileAds& MobileAds::DefaultInstance() {
  if (MobileAds* installed = InstalledInstance()) return *installed;
  static HouseAdNetwork withDefaultSettings{HouseAdSettings{}};
  return withDefaultSettings;
}

void MobileAds::SetDefaultInstance(MobileAds* instance) { InstalledInstance() = instance; }

}  // namespace services
