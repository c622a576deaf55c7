#pragma once
// A packaged catalogue of the places a kind shows as labelled markers
// (IndiaCities, Mountains): read on first use from the kind's resource
// (content/PlaceKinds.h) with every name translated into the current
// language, then served as a list and by look-up. After languageChanged()
// the next use reads and translates again, always from the keys, never from
// an earlier translation. The two catalogues differ only in data: their
// kind, their list record and the texts of their log lines (`Derived::kFacts`).

#include <memory>
#include <string>
#include <vector>

#include "content/PlaceKinds.h"
#include "content/PlaceNames.h"
#include "engine/Log.h"

template <class Derived, class List, class Place>
class PlaceCatalogue {
 public:
  using Places = std::vector<std::shared_ptr<Place>>;

  // What tells one catalogue from another.
  struct Facts {
    QuestionLabel label;       // its kind: the resource and the list member
    List Derived::*list;       // the catalogue's list record
    Places List::*places;      // the places in that record
    const char* loadedLine;    // logged after reading, before the count
    const char* countWord;     // logged after the count
    const char* notFoundLine;  // logged as an error before a text no place contains
  };

  void languageChanged() { mLoadedFromJson = false; }

  // The id of one of the catalogue's places: its key in the packaged file
  // (the name before translation, "New Delhi" in every language); empty for
  // a place that is not the catalogue's (or not since the last reading).
  std::string IdOf(const std::shared_ptr<Place>& place) const {
    for (size_t i = 0; i < mReadPlaces.size(); ++i)
      if (mReadPlaces[i] == place) return mKeys[i];
    return {};
  }

  bool mLoadedFromJson = false;

 protected:
  // A new list of the shared place records, in file order.
  Places All() {
    if (!mLoadedFromJson) LoadData();
    return PlacesRead();
  }

  // The place named `text`, else the first whose name contains it; null
  // (and an error line) if none does.
  std::shared_ptr<Place> Find(const std::string& text) {
    if (!mLoadedFromJson) LoadData();
    std::shared_ptr<Place> place = PlaceNames::NamedOrFirstContaining(PlacesRead(), text);
    if (!place) engine::Log::Error(Derived::kFacts.notFoundLine + text);
    return place;
  }

 private:
  Places& PlacesRead() { return (static_cast<Derived&>(*this).*Derived::kFacts.list).*Derived::kFacts.places; }

  void LoadData() {
    const Facts& facts = Derived::kFacts;
    const PlaceMarkerPool& pool = PlaceKinds::Of(facts.label).markers;
    static_cast<Derived&>(*this).*facts.list =
        PlaceNames::ReadCatalogue<List>(pool.catalogue, pool.listMember).value_or(List{});
    engine::Log::Info(facts.loadedLine + std::to_string(PlacesRead().size()) + facts.countWord);
    mLoadedFromJson = true;
    mReadPlaces = PlacesRead();
    mKeys.clear();
    for (const auto& place : mReadPlaces) mKeys.push_back(place->Name);
    PlaceNames::TranslateNames(PlacesRead());
  }

  Places mReadPlaces;               // as read, beside their keys
  std::vector<std::string> mKeys;
};
