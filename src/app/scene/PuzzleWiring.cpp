#include "app/scene/PuzzleWiring.h"

#include <string>

#include "app/scene/DialogBuilder.h"
#include "app/scene/GameSceneObjects.h"
#include "app/scene/SceneLookup.h"
#include "core/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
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

constexpr const char* kWho = "PuzzleWiring";  // named by a missing object's error
engine::GameObject* Find(engine::Scene& scene, const std::string& path) { return FindInScene(scene, path, kWho); }
template <class T>
T* Get(engine::Scene& scene, const std::string& path) { return GetInScene<T>(scene, path, kWho); }

void AttachPiecesAndRegions(engine::Scene& scene) {
  for (const std::string& name : Puzzle::getInstance().alphabeticList()) {
    if (engine::GameObject* piece = Find(scene, "Map/PuzzlePieces/" + name))
      piece->AddComponent<PuzzleObjects>().mAudioManager = Get<AudioManager>(scene, "AudioManager");
    if (engine::GameObject* region = Find(scene, "Map/mStates/" + name)) region->AddComponent<State>();
  }
  if (engine::GameObject* circle = Find(scene, "Map/PuzzlePieces/CircleHighlighter"))
    circle->AddComponent<CircleHighlighter>();
}

void AttachScreenBehaviours(const ScreenWidgets& screens) {
  engine::Text& timer = *screens.puzzle.timer;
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
  screens.modeSelection.playPuzzleButton->onClick.AddListener([&c] { c.ModeSelectionScr_PlayPuzzleBtnPressed(); });
  screens.puzzle.endGame.button->onClick.AddListener([&c] { c.PuzzleUIPanel_EndGameBtn_Clicked(); });
  screens.puzzleScore.ok.button->onClick.AddListener([&c] { c.PuzzleScoreUI_OkBtnClicked(); });
}

}  // namespace

void WirePuzzle(engine::Scene& scene, const GameSceneObjects& objects) {
  AttachPiecesAndRegions(scene);
  AttachScreenBehaviours(objects.screens);
  if (GameController* controller = Get<GameController>(scene, "GameController"))
    FillController(objects.screens, *controller);
}

}  // namespace app
