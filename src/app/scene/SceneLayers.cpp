/*
 * Defines the drawing order of the sorting layers and writes the names of both sorting and physics
 * layers into the engine.
 */
#include "app/scene/SceneLayers.h"

#include "engine/Engine.h"
#include "engine/physics/PhysicsLayerNames.h"
#include "engine/render/SortingLayers.h"

namespace app {

// Position in the list is the drawing order, so a name inserted in the middle lifts everything
// after it. Puzzle pieces, for example, come after the highlighted layer and so cover a
// highlighted region.
std::vector<std::string> SortingLayerOrder() {
  // Borders sit over every region but under a highlighted one, so a picked
  // state rises above its neighbours' outlines.
  return {"Default",
          sorting::kBackground,
          sorting::kStates,
          sorting::kBorders,
          sorting::kRivers,
          sorting::kNationalParks,
          sorting::kMarkers,
          sorting::kHighlighted,
          sorting::kPuzzlePieces,
          sorting::kCharacters,
          sorting::kEffects};
}

void ApplySceneLayers(engine::Engine& engine) {
  engine::SortingLayers& layers = engine.System<engine::SortingLayers>();
  // Names are written only where they differ, so a repeated call changes nothing.
  if (layers.names() != SortingLayerOrder()) layers.SetLayers(SortingLayerOrder());
  engine::PhysicsLayerNames& names = engine.System<engine::PhysicsLayerNames>();
  const std::pair<int, const char*> physicsLayers[] = {
      {physics::kStates, "States"},        {physics::kPuzzlePieces, "Puzzle_Pieces"},
      {physics::kRivers, "Rivers"},        {physics::kNationalParks, "NationalParks"},
      {physics::kMarkers, "Markers"},      {physics::kHighlighted, "Highlighted"},
      {physics::kCharacters, "Characters"}};
  for (const auto& [layer, name] : physicsLayers)
    if (names.LayerToName(layer) != name) names.SetLayerName(layer, name);
}

}  // namespace app
