#pragma once
// The mode selection screen `mGameSelectionPanel` ("GameSelectionPanel"):
// the map quiz ("PlayQuizButton") or the states puzzle ("PlayPuzzleButton").

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace app {

struct ModeSelectionWidgets {
  engine::RectTransform* panel = nullptr;      // "GameSelectionPanel"
  engine::Button* playQuizButton = nullptr;    // "PlayQuizButton"
  engine::Button* playPuzzleButton = nullptr;  // "PlayPuzzleButton"
};

ModeSelectionWidgets BuildModeSelectionScreen(engine::GameObject& canvas);

}  // namespace app
