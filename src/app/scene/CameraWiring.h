#pragma once
// Gives the main camera its pan and zoom once the map and the screens
// exist: PanAndZoomDetailed on "Main Camera", with the map picture
// "Map/Background" (the land and half a unit of sea on every side) as the
// view framed at start and at every glide back, and as the bounds, so the
// view never leaves India and its seas. The framing and the bounds leave out
// the strips the game screen covers (the top bar and question card above,
// the answer box and its buttons below), so that the whole country shows
// between them in every window shape.

namespace engine {
class GameObject;
}

class PanAndZoomDetailed;

namespace app {

// `camera` is "Main Camera", `mapBackground` the map's "Background" and
// `screens` the screens' canvas "Canvas". Returns the component, or nullptr
// (logged) when the map picture has no sprite to frame.
PanAndZoomDetailed* WirePanAndZoomCamera(engine::GameObject& camera, const engine::GameObject& mapBackground,
                                         const engine::GameObject& screens);

}  // namespace app
