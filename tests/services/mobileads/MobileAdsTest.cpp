/*
 * Checks which network MobileAds::DefaultInstance() returns: the installed one, or else a
 * HouseAdNetwork that stays the same between calls.
 */
#include <gtest/gtest.h>

#include "services/mobileads/HouseAdNetwork.h"
#include "services/mobileads/MobileAds.h"

namespace services {
namespace {

TEST(MobileAdsDefaultInstance, IsTheInstalledNetworkOrElseAHouseAdNetwork) {
  HouseAdNetwork installed(HouseAdSettings{}, [] { return 0.0; });
  MobileAds::SetDefaultInstance(&installed);
  EXPECT_EQ(&MobileAds::DefaultInstance(), &installed);
  // Also needed because installed is a local, and its address must not stay behind.
  MobileAds::SetDefaultInstance(nullptr);
  MobileAds& fallback = MobileAds::DefaultInstance();
  EXPECT_NE(&fallback, &installed);
  EXPECT_NE(dynamic_cast<HouseAdNetwork*>(&fallback), nullptr);
  EXPECT_EQ(&MobileAds::DefaultInstance(), &fallback);
}

}  // namespace
}  // namespace services
