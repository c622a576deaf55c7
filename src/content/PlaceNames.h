#pragma once
// Reading and translating the packaged place catalogues ("IndianCities",
// "IndiaMountains"): a top-level array of {"Name", "vector"} objects, wrapped
// as the list record's one member before it is read.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentJson.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace PlaceNames {

// The list record of a packaged catalogue, or none (logged) when the
// resource is missing or does not read.
template <class List>
std::optional<List> ReadCatalogue(const std::string& resource, const std::string& listMember) {
  const std::optional<std::string> text = engine::Resources::LoadText(resource);
  if (!text) {
    engine::Log::Error(resource + ": the packaged place catalogue is missing");
    return std::nullopt;
  }
  try {
    return ContentJson::Parse<List>(ContentJson::WrapTopLevelArray(listMember, *text));
  } catch (const RecordFormatError& e) {
    engine::Log::Error(resource + ": the packaged place catalogue does not read (" + e.what() + ")");
    return std::nullopt;
  }
}

// Replaces every key by its text in the current language, in file order.
template <class Place>
void TranslateNames(const std::vector<std::shared_ptr<Place>>& places) {
  const engine::Localization& localization = engine::Localization::Shared();
  for (const auto& place : places) place->Name = localization.Translate(place->Name);
}

// The first place, in file order, whose name contains `text` (exact characters).
template <class Place>
std::shared_ptr<Place> FirstContaining(const std::vector<std::shared_ptr<Place>>& places, const std::string& text) {
  for (const auto& place : places)
    if (place->Name.find(text) != std::string::npos) return place;
  return nullptr;
}

// The place named exactly `text`, else the first whose name contains it: an
// answer "Gaya" is Gaya even when Bodh Gaya comes first, and a part of a name
// still finds the place.
template <class Place>
std::shared_ptr<Place> NamedOrFirstContaining(const std::vector<std::shared_ptr<Place>>& places,
                                              const std::string& text) {
  for (const auto& place : places)
    if (place->Name == text) return place;
  return FirstContaining(places, text);
}

}  // namespace PlaceNames
