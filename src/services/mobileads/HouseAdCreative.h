#pragma once
// What a house ad says: a fact about India's geography, or an invitation to
// the puzzle mode. The banner carries the short line; the full-screen panel
// the headline and the text.

#include <string>
#include <vector>

namespace services {

enum class HouseAdCreativeKind { GeographyFact, PuzzlePromotion };

struct HouseAdCreative {
  HouseAdCreativeKind kind = HouseAdCreativeKind::GeographyFact;
  std::string headline;
  std::string text;
  std::string bannerLine;

  // Every creative, in the order in which the network hands them out.
  static const std::vector<HouseAdCreative>& All();
};

}  // namespace services
