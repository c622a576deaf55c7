#pragma once
// The puzzle's two screens. `mPuzzlePanel` ("PuzzlePanel") lies over the
// map without a veil: the best time "BestTimeText", the stopwatch
// "TimerText" and the end button "EndGameButton". `mPuzzleScorePanel`
// ("PuzzleScorePanel"): the time "PuzzleScoreTime", the message
// "PuzzleScoreMsg", the new-best confetti "PuzzleParticleEffect" (hidden)
// and the OK button.

#include "app/scene/UiKit.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace app {

// What the game drives on the two screens.
struct PuzzleScreenWidgets {
  engine::RectTransform* panel = nullptr;         // "PuzzlePanel"
  engine::RectTransform* bestTimePill = nullptr;  // "BestTimePill"
  engine::Text* bestTime = nullptr;               // "BestTimeText"
  engine::RectTransform* timerPill = nullptr;     // "TimerPill"
  engine::Text* timer = nullptr;                  // "TimerText"
  ui::ButtonWidget endGame;                       // "EndGameButton"
};
struct PuzzleScoreScreenWidgets {
  engine::RectTransform* panel = nullptr;  // "PuzzleScorePanel"
  engine::Text* time = nullptr;            // "PuzzleScoreTime"
  engine::Text* message = nullptr;         // "PuzzleScoreMsg"
  engine::GameObject* confetti = nullptr;  // "PuzzleParticleEffect"
  ui::ButtonWidget ok;                     // "PuzzleScoreOkButton"
};

PuzzleScreenWidgets BuildPuzzleScreen(engine::GameObject& canvas);
PuzzleScoreScreenWidgets BuildPuzzleScoreScreen(engine::GameObject& canvas);

}  // namespace app
