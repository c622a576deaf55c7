#pragma once
// Gives the map puzzle its behaviours once the scene's objects and the
// GameController exist:
//   PuzzleObjects on each of the thirty pieces under "Map/PuzzlePieces",
//   CircleHighlighter on "Map/PuzzlePieces/CircleHighlighter",
//   State on every region of "Map/mStates" that has a piece (the regions
//     without one, small union territories, keep their colours: they are
//     not silhouettes to fill),
//   TimeCounter on the puzzle screen's "TimerText", which it updates,
//   HelpfulHintsPanelScript on "Canvas/HelpfulHintsPanel" with its text;
// and the controller its puzzle texts and the three buttons:
// "PlayPuzzleButton" (mode selection), "EndGameButton" (puzzle screen) and
// "PuzzleScoreOkButton" (puzzle score screen).

class GameController;

namespace app {

struct GameSceneObjects;

// A state of the puzzle's list without its piece or its region is logged
// and skipped.
void WirePuzzle(const GameSceneObjects& objects, GameController& controller);

}  // namespace app
