#pragma once
// Gives the main camera its pan and zoom once the map exists:
// PanAndZoomDetailed on "Main Camera", fitted at start to the map picture
// "Map/Background", with the bounds on and set to the picture's rectangle
// (the land and half a unit of sea on every side), so the view never leaves
// India and its seas.

namespace engine {
class Scene;
}

class PanAndZoomDetailed;

namespace app {

// Returns the component, or nullptr (logged) when the scene has no camera
// or no map picture.
PanAndZoomDetailed* WirePanAndZoomCamera(engine::Scene& scene);

}  // namespace app
