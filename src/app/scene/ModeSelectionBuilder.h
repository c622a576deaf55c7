#pragma once
// The mode selection screen `mGameSelectionPanel` ("GameSelectionPanel"):
// the map quiz ("PlayQuizButton") or the states puzzle ("PlayPuzzleButton").

namespace engine {
class GameObject;
}

namespace app {

engine::GameObject& BuildModeSelectionScreen(engine::GameObject& canvas);

}  // namespace app
