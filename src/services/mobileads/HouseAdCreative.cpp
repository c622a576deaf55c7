/*
 * Holds the fixed table of house-ad texts, built on the first call and shared by reference from
 * then on. HouseAdServer::Update picks rows with a running index modulo the table size, so the row
 * order is the order in which finished loads receive them, whatever their format.
 */
#include "services/mobileads/HouseAdCreative.h"

namespace services {

// Each row is filled in member order: kind, headline, full-screen text, banner line. Swapping two
// of the strings would still compile. With eight rows, the ninth successful load starts again at
// the first.
const std::vector<HouseAdCreative>& HouseAdCreative::All() {
  using Kind = HouseAdCreativeKind;
  // Facts and promotions alternate, so that the puzzle mode comes up often.
  static const std::vector<HouseAdCreative> creatives = {
      {Kind::GeographyFact, "Did you know?",
       "Kangchenjunga, on the border of Sikkim and Nepal, is India's highest mountain at 8,586 metres.",
       "India's highest peak: Kangchenjunga, 8,586 m"},
      {Kind::PuzzlePromotion, "Try the puzzle",
       "Put every state of India back in its place against the clock. How fast can you finish the map?",
       "Play the puzzle: rebuild the map of India"},
      {Kind::GeographyFact, "Did you know?",
       "The Ganga flows about 2,525 kilometres from the Himalaya to the Bay of Bengal, the longest river of India.",
       "The Ganga runs about 2,525 km to the sea"},
      {Kind::GeographyFact, "Did you know?", "Rajasthan is the largest state of India by area, and Goa the smallest.",
       "Largest state: Rajasthan. Smallest: Goa"},
      {Kind::PuzzlePromotion, "Beat your best time",
       "The puzzle keeps your best time. Drag the states onto the map and try to beat it!",
       "Beat your best time in the puzzle"},
      {Kind::GeographyFact, "Did you know?",
       "The Sundarbans of West Bengal are part of the largest mangrove forest in the world, home of the Bengal tiger.",
       "Sundarbans: the largest mangrove forest on Earth"},
      {Kind::GeographyFact, "Did you know?",
       "Kaziranga National Park in Assam shelters about two thirds of the world's greater one-horned rhinoceroses.",
       "Kaziranga: home of the one-horned rhino"},
      {Kind::GeographyFact, "Did you know?",
       "Jim Corbett National Park in Uttarakhand, founded in 1936, is the oldest national park of India.",
       "Corbett, 1936: India's oldest national park"},
  };
  return creatives;
}

}  // namespace services
