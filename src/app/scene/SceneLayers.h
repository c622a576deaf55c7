#pragma once
// The names the game scene gives its sorting layers, physics layers and
// tags. Place code matches tags by "contains"; the puzzle filters its point
// queries by the physics layers "States" and "Puzzle_Pieces".

#include <string>
#include <vector>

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
inline constexpr int kStates = 8;
inline constexpr int kPuzzlePieces = 9;
inline constexpr int kRivers = 10;
inline constexpr int kNationalParks = 11;
inline constexpr int kMarkers = 12;
inline constexpr int kHighlighted = 13;
inline constexpr int kCharacters = 14;
}  // namespace physics

namespace tags {
inline constexpr const char* kState = "State";
inline constexpr const char* kRiver = "River";
inline constexpr const char* kNationalPark = "National Park";
inline constexpr const char* kCity = "City";
inline constexpr const char* kPeak = "Peak";
inline constexpr const char* kMainCamera = "MainCamera";
}  // namespace tags

// Back to front.
std::vector<std::string> SortingLayerOrder();
// Names the sorting and physics layers of the engine (idempotent).
void ApplySceneLayers(engine::Engine& engine);

}  // namespace app
