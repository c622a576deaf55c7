#pragma once
// The puzzle's two screens. `mPuzzlePanel` ("PuzzlePanel") lies over the
// map without a veil: the best time "BestTimeText", the stopwatch
// "TimerText" and the end button "EndGameButton". `mPuzzleScorePanel`
// ("PuzzleScorePanel"): the time "PuzzleScoreTime", the message
// "PuzzleScoreMsg", the new-best confetti "PuzzleParticleEffect" (hidden)
// and the OK button.

namespace engine {
class GameObject;
}

namespace app {

engine::GameObject& BuildPuzzleScreen(engine::GameObject& canvas);
engine::GameObject& BuildPuzzleScoreScreen(engine::GameObject& canvas);

}  // namespace app
