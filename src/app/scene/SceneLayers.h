#pragma once
// The names the game scene gives its sorting layers, physics layers and
// tags. Place code matches tags by "contains"; the puzzle filters its point
// queries by the physics layers "States" and "Puzzle_Pieces".

#include <string>
#include <vector>

#include "content/PlaceKinds.h"

namespace engine {
class Engine;
}

namespace app {

namespace sorting {
inline constexpr const char* kBackground = "Background";
inline constexpr const char* kStates = "States";
inline constexpr const char* kBorders = "Borders";
inline constexpr const char* kRivers = "Rivers";
inline constexpr const char* kNationalParks = "NationalParks";
inline constexpr const char* kMarkers = "Markers";
inline constexpr const char* kHighlighted = "Highlighted";
inline constexpr const char* kPuzzlePieces = "Puzzle_Pieces";
inline constexpr const char* kCharacters = "Characters";
inline constexpr const char* kEffects = "Effects";
}  // namespace sorting

namespace physics {
// The controller's own constants: `layerStates` = 8, `layerHighlighted` = 13.
// The places' layers are their kinds' (content/PlaceKinds.h).
inline constexpr int kStates = PlaceKinds::Of(QuestionLabel::NONE).physicsLayer;
inline constexpr int kPuzzlePieces = 9;
inline constexpr int kRivers = PlaceKinds::Of(QuestionLabel::RIVER_NAMES).physicsLayer;
inline constexpr int kNationalParks = PlaceKinds::Of(QuestionLabel::NATIONAL_PARKS).physicsLayer;
inline constexpr int kMarkers = PlaceKinds::Of(QuestionLabel::CITY_NAMES).physicsLayer;
inline constexpr int kHighlighted = 13;
inline constexpr int kCharacters = 14;
}  // namespace physics

namespace tags {
inline constexpr const char* kState = PlaceKinds::Of(QuestionLabel::NONE).tagWord;
inline constexpr const char* kRiver = PlaceKinds::Of(QuestionLabel::RIVER_NAMES).tagWord;
inline constexpr const char* kNationalPark = PlaceKinds::Of(QuestionLabel::NATIONAL_PARKS).tagWord;
inline constexpr const char* kCity = PlaceKinds::Of(QuestionLabel::CITY_NAMES).tagWord;
inline constexpr const char* kPeak = PlaceKinds::Of(QuestionLabel::MOUNTAIN_NAMES).tagWord;
inline constexpr const char* kMainCamera = "MainCamera";
}  // namespace tags

// Back to front.
std::vector<std::string> SortingLayerOrder();
// Names the sorting and physics layers of the engine (idempotent).
void ApplySceneLayers(engine::Engine& engine);

}  // namespace app
