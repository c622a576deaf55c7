#pragma once
// The kinds of place a question is answered with — states, national parks,
// rivers, cities and peaks — one row each: what the map calls them (the tag
// word of their objects, the layer object that holds them and its physics
// layer), how the quiz treats them (shown with the question or always, held
// in place or grown when picked, which of them the drag question lights
// up), the pool of labelled markers for the kinds too many to show at once,
// how a question's answer finds its place, and what the content lint asks
// of them. Everything that depends on a question's label reads this table;
// the authoring tools read it too (tools/content/place_kinds.py is written
// from it by tools/content/write_place_kinds.cpp).
//
// A place's id is what the map data names it by: the object name of a
// state, park or river (also its translation key, "Goa_base", "Ganga
// River"), the catalogue key of a city or peak ("New Delhi"). The name a
// player sees is the translation of that id; answers are compared by id.

#include <array>
#include <span>
#include <string_view>

#include "core/QuestionKind.h"

// How the drag question tells that a place under the character is of the
// question's kind: by the place's tag, as the touch does, or by its object
// name (a river's name always says "River").
enum class PlaceDragMatch { Tag, ObjectName };

// How a question's answer finds its place among the places of its kind, in
// the bank's language: by the name the place shows, or by the catalogue's
// look-up (the place of that whole name, else the first, in file order,
// whose name contains the answer), which is also what puts the answer on
// the first marker.
enum class PlaceAnswerMatch { ShownName, CatalogueLookup };

// The labelled markers of a kind too many to show at once: the packaged
// catalogue they are drawn from and how many a question shows.
struct PlaceMarkerPool {
  const char* catalogue = nullptr;   // packaged resource, "IndianCities"; null for fixed places
  const char* listMember = nullptr;  // the member the catalogue's array is wrapped in, "mCitiesList"
  const char* savedFile = nullptr;   // the authoring export of the markers, "SavedCities.json"
  int maxShown = 0;                  // labels a question shows, the answer's among them
  float minDistance = 0;             // world units between any two labels shown together
};

// What the content lint asks of a kind.
struct PlaceLintRule {
  int minimumPerGrade = 0;            // questions of this kind every grade must hold
  float outsideStateTolerance = 0;    // world units a place may lie outside its state or course
};

struct PlaceKind {
  QuestionLabel label;
  const char* word;         // "state", "national park": how messages name one place of the kind
  const char* tagWord;      // its map objects' tags contain this ("State", "National Park", ...)
  const char* layerObject;  // the map layer holding them, a child of "Map" ("mStates", ...)
  int physicsLayer;         // the layer their colliders are on
  const char* mapFile;      // the map file (under assets/map) listing them; null for catalogue places
  const char* mapMember;    // the array of that file
  bool alwaysShown;         // the layer stays on between questions (states only)
  bool highlightInPlace;    // a picked place is recoloured where it lies instead of grown (rivers)
  PlaceDragMatch dragMatch;
  PlaceAnswerMatch answerMatch;
  PlaceMarkerPool markers;
  PlaceLintRule lint;

  bool hasMarkers() const { return markers.catalogue != nullptr; }
  // Whether a map object tagged `tag` is a place of this kind (tags match by
  // "contains", so a tag may carry more text).
  bool Tags(std::string_view tag) const { return tag.find(tagWord) != std::string_view::npos; }
};

namespace PlaceKinds {

// Physics layers of the places (the scene's own numbers).
inline constexpr int kStatesPhysicsLayer = 8;
inline constexpr int kRiversPhysicsLayer = 10;
inline constexpr int kNationalParksPhysicsLayer = 11;
inline constexpr int kMarkersPhysicsLayer = 12;  // cities and peaks

inline constexpr int kMarkersShown = 10;
inline constexpr float kMarkerSpacing = 1.5f;  // world units

// In the order of their labels' values.
inline constexpr std::array<PlaceKind, 5> kTable = {{
    {QuestionLabel::NONE, "state", "State", "mStates", kStatesPhysicsLayer, "states.json", "states", true, false,
     PlaceDragMatch::Tag, PlaceAnswerMatch::ShownName, {}, {1, 0.0f}},
    {QuestionLabel::NATIONAL_PARKS, "national park", "National Park", "mNationalParks", kNationalParksPhysicsLayer,
     "national_parks.json", "nationalParks", false, false, PlaceDragMatch::Tag, PlaceAnswerMatch::ShownName, {},
     {1, 0.0f}},
    {QuestionLabel::RIVER_NAMES, "river", "River", "mRivers", kRiversPhysicsLayer, "rivers.json", "rivers", false,
     true, PlaceDragMatch::ObjectName, PlaceAnswerMatch::ShownName, {}, {1, 0.3f}},
    {QuestionLabel::CITY_NAMES, "city", "City", "mCities", kMarkersPhysicsLayer, nullptr, nullptr, false, false,
     PlaceDragMatch::Tag, PlaceAnswerMatch::CatalogueLookup,
     {"IndianCities", "mCitiesList", "SavedCities.json", kMarkersShown, kMarkerSpacing}, {1, 0.15f}},
    {QuestionLabel::MOUNTAIN_NAMES, "peak", "Peak", "mMountains", kMarkersPhysicsLayer, nullptr, nullptr, false, false,
     PlaceDragMatch::Tag, PlaceAnswerMatch::CatalogueLookup,
     {"IndiaMountains", "mMountainsList", "SavedMountains.json", kMarkersShown, kMarkerSpacing}, {1, 0.15f}},
}};

// The row of a label; null for the labels with nothing on the map to pick
// (STATE_NAMES, CAPITAL_NAMES) and for values outside the enumeration.
constexpr const PlaceKind* ForLabel(QuestionLabel label) {
  for (const PlaceKind& kind : kTable)
    if (kind.label == label) return &kind;
  return nullptr;
}

// The row of a label known to have one (for constants).
constexpr const PlaceKind& Of(QuestionLabel label) { return *ForLabel(label); }

inline std::span<const PlaceKind> All() { return kTable; }

// The kind of a map object by its tag; null for an object that is no place.
const PlaceKind* ForTag(std::string_view tag);

// Whether a touch during a question of `label` may pick the map object
// tagged `tag`.
bool IsSelectable(std::string_view tag, QuestionLabel label);

// Whether the drag question of `label` lights up the place under the
// character (its tag and object name).
bool QualifiesForDrag(std::string_view tag, std::string_view objectName, QuestionLabel label);

// How many labels a question of `label` shows on the map; 0 for a kind
// without markers (its places are all drawn).
int MaxShown(QuestionLabel label);

}  // namespace PlaceKinds
