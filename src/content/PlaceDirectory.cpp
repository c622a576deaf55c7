/*
 * Keeps places per label in insertion order and resolves answers by linear scan, so the first
 * added wins among equal names.
 */
#include "content/PlaceDirectory.h"

namespace {

// Works on its own copy: "Goa\n\n" becomes "Goa", while spaces and inner line feeds stay.
std::string WithoutTrailingLineFeeds(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

void PlaceDirectory::Add(QuestionLabel label, std::string id, std::string shownName) {
  mPlaces[label].push_back({std::move(id), std::move(shownName)});
}

const std::vector<PlaceDirectory::Place>& PlaceDirectory::PlacesOf(QuestionLabel label) const {
  // Static, so the returned reference outlives the call.
  static const std::vector<Place> kNone;
  const auto found = mPlaces.find(label);
  return found != mPlaces.end() ? found->second : kNone;
}

std::optional<std::string> PlaceDirectory::IdForAnswer(QuestionLabel label, const std::string& answer) const {
  const std::string wanted = WithoutTrailingLineFeeds(answer);
  for (const Place& place : PlacesOf(label))
    if (place.shownName == wanted) return place.id;
  return std::nullopt;
}
