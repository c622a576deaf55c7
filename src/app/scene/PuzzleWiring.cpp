#include "app/scene/PuzzleWiring.h"

#include <functional>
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
void BindClick(engine::Scene& scene, const std::string& path, std::function<void()> handler) {
  BindClickInScene(scene, path, kWho, std::move(handler));
}

void AttachPiecesAndRegions(engine::Scene& scene) {
  for (const std::string& name : Puzzle::getInstance().alphabeticList()) {
    if (engine::GameObject* piece = Find(scene, "Map/PuzzlePieces/" + name))
      piece->AddComponent<PuzzleObjects>().mAudioManager = Get<AudioManager>(scene, "AudioManager");
    if (engine::GameObject* region = Find(scene, "Map/mStates/" + name)) region->AddComponent<State>();
  }
  if (engine::GameObject* circle = Find(scene, "Map/PuzzlePieces/CircleHighlighter"))
    circle->AddComponent<CircleHighlighter>();
}

void AttachScreenBehaviours(engine::Scene& scene) {
  if (engine::GameObject* timer = Find(scene, "Canvas/PuzzlePanel/TimerPill/TimerText"))
    timer->AddComponent<TimeCounter>().mTimerTextToUpdate = timer->GetComponent<engine::Text>();
  if (engine::GameObject* tips = Find(scene, "Canvas/HelpfulHintsPanel")) {
    auto& script = tips->AddComponent<HelpfulHintsPanelScript>();
    script.mHelpfulHintsPanel = tips;
    script.mMessageText = Get<engine::Text>(scene, "Canvas/HelpfulHintsPanel/MessageText");
    script.mSigninTipHeight = kSigninTipHeight;
    script.mPuzzleTipHeight = kPuzzleTipHeight;
  }
}

void FillController(engine::Scene& scene, const GameSceneObjects& objects, GameController& c) {
  c.mBestTimeText = Get<engine::Text>(scene, "Canvas/PuzzlePanel/BestTimePill/BestTimeText");
  c.mPuzzleScoreTime = Get<engine::Text>(scene, "Canvas/PuzzleScorePanel/PuzzleScoreTime");
  c.mPuzzleScoreMsg = Get<engine::Text>(scene, "Canvas/PuzzleScorePanel/PuzzleScoreMsg");
  c.mPuzzleParticleEffect = Find(scene, "Canvas/PuzzleScorePanel/PuzzleParticleEffect");
  objects.screens.modeSelection.playPuzzleButton->onClick.AddListener(
      [&c] { c.ModeSelectionScr_PlayPuzzleBtnPressed(); });
  BindClick(scene, "Canvas/PuzzlePanel/EndGameButton", [&c] { c.PuzzleUIPanel_EndGameBtn_Clicked(); });
  BindClick(scene, "Canvas/PuzzleScorePanel/PuzzleScoreOkButton", [&c] { c.PuzzleScoreUI_OkBtnClicked(); });
}

}  // namespace

void WirePuzzle(engine::Scene& scene, const GameSceneObjects& objects) {
  AttachPiecesAndRegions(scene);
  AttachScreenBehaviours(scene);
  if (GameController* controller = Get<GameController>(scene, "GameController"))
    FillController(scene, objects, *controller);
}

}  // namespace app
