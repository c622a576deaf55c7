/*
 * Goes through the built-in house ads to check that none lacks a text and that both kinds occur.
 */
#include <gtest/gtest.h>

#include "services/mobileads/HouseAdCreative.h"

namespace services {
namespace {

TEST(HouseAdCreative, EveryCreativeHasItsTextsAndBothKindsAreOffered) {
  constexpr std::size_t kBannerLineMaxCharacters = 48;  // fits the 320 dp strip
  int facts = 0, promotions = 0;
  for (const HouseAdCreative& creative : HouseAdCreative::All()) {
    SCOPED_TRACE(creative.bannerLine);
    EXPECT_FALSE(creative.headline.empty());
    EXPECT_FALSE(creative.text.empty());
    EXPECT_FALSE(creative.bannerLine.empty());
    // size() counts bytes, so a non-ASCII character in UTF-8 uses up more than one of the 48.
    EXPECT_LE(creative.bannerLine.size(), kBannerLineMaxCharacters);
    (creative.kind == HouseAdCreativeKind::GeographyFact ? facts : promotions)++;
  }
  EXPECT_GE(facts, 1);
  EXPECT_GE(promotions, 1);
}

}  // namespace
}  // namespace services
