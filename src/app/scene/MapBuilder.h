#pragma once
// The map of India in the game scene: the sea and land background, and the
// five place layers `mStates`, `mRivers`, `mNationalParks`, `mCities` and
// `mMountains` under the root "Map". Every place object is named after its
// place (the name is also its translation key), tagged with its kind, put on
// its physics layer, and carries a mesh sprite, a collider and its name
// label. The state layer is always shown; the others wait hidden until a
// question shows them.

#include "content/MapData.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

struct MapObjects {
  engine::GameObject* root = nullptr;        // "Map"
  engine::GameObject* background = nullptr;  // "Background": the camera's fit picture
  engine::GameObject* states = nullptr;      // "mStates"
  engine::GameObject* rivers = nullptr;      // "mRivers"
  engine::GameObject* nationalParks = nullptr;
  engine::GameObject* cities = nullptr;
  engine::GameObject* mountains = nullptr;
};

MapObjects BuildMap(engine::Scene& scene, const MapData& map);

// The fill colour of every region, by the regions' order (neighbours differ).
std::vector<engine::Color> StateFillColours(const MapData& map);

}  // namespace app
