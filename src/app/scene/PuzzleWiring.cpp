/*
 * Attaches the puzzle's behaviours to objects that already exist, then gives the controller its
 * texts and button handlers. The puzzle's own list of names decides which pieces and regions take
 * part. Nothing here checks for an earlier call, so a second run would add the components and
 * click listeners again.
 */
#include "app/scene/PuzzleWiring.h"

#include <string>

#include "app/scene/DialogBuilder.h"
#include "app/scene/GameSceneObjects.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/CircleHighlighter.h"
#include "puzzle/HelpfulHintsPanelScript.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleObjects.h"
#include "puzzle/State.h"
#include "puzzle/TimeCounter.h"
#include "shell/GameController.h"

namespace app {
namespace {

// The pieces and the regions are made from the map's data, one per place,
// named like their state: the puzzle's list of states names them.
engine::GameObject* FindPlace(engine::GameObject& layer, const std::string& name) {
  // The name must match the child's name exactly. The result may be null, and the callers test it
  // before adding a component.
  engine::GameObject* place = layer.FindChild(name);
  if (!place) engine::Log::Error("PuzzleWiring: " + layer.name() + " has no " + name);
  return place;
}

void AttachPiecesAndRegions(const GameSceneObjects& objects) {
  for (const std::string& name : Puzzle::getInstance().alphabeticList()) {
    // Piece and region are looked up separately, so a missing piece doesn't keep its region from
    // getting a State, nor the other way round.
    if (engine::GameObject* piece = FindPlace(*objects.puzzlePieces.pieces, name))
      piece->AddComponent<PuzzleObjects>().mAudioManager = objects.audioManager;
    if (engine::GameObject* region = FindPlace(*objects.map.states, name)) region->AddComponent<State>();
  }
  objects.puzzlePieces.circleHighlighter->AddComponent<CircleHighlighter>();
}

void AttachScreenBehaviours(const ScreenWidgets& screens) {
  engine::Text& timer = *screens.puzzle.timer;
  // The counter sits on the same object as the text it updates, so both are switched on and off
  // together.
  timer.gameObject().AddComponent<TimeCounter>().mTimerTextToUpdate = &timer;
  engine::GameObject& tips = *screens.helpfulHints.panel;
  auto& script = tips.AddComponent<HelpfulHintsPanelScript>();
  script.mHelpfulHintsPanel = &tips;
  script.mMessageText = screens.helpfulHints.message;
  script.mSigninTipHeight = kSigninTipHeight;
  script.mPuzzleTipHeight = kPuzzleTipHeight;
}

void FillController(const ScreenWidgets& screens, GameController& c) {
  c.mBestTimeText = screens.puzzle.bestTime;
  c.mPuzzleScoreTime = screens.puzzleScore.time;
  c.mPuzzleScoreMsg = screens.puzzleScore.message;
  c.mPuzzleParticleEffect = screens.puzzleScore.confetti;
  // The handlers hold the controller by reference and run long after this function returns, so the
  // controller must outlive these buttons.
  screens.modeSelection.playPuzzleButton->onClick.AddListener([&c] { c.ModeSelectionScr_PlayPuzzleBtnPressed(); });
  screens.puzzle.endGame.button->onClick.AddListener([&c] { c.PuzzleUIPanel_EndGameBtn_Clicked(); });
  screens.puzzleScore.ok.button->onClick.AddListener([&c] { c.PuzzleScoreUI_OkBtnClicked(); });
}

}  // namespace

void WirePuzzle(const GameSceneObjects& objects, GameController& controller) {
  AttachPiecesAndRegions(objects);
  AttachScreenBehaviours(objects.screens);
  FillController(objects.screens, controller);
}

}  // namespace app
