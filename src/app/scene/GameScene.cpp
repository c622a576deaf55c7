#include "app/scene/GameScene.h"

#include <optional>

#include "app/StoredSettingRanges.h"
#include "app/scene/AchievementsBuilder.h"
#include "app/scene/AudioBuilder.h"
#include "app/scene/BannerClearance.h"
#include "app/scene/CameraWiring.h"
#include "app/scene/ColumnSideVeils.h"
#include "app/scene/DialogBuilder.h"
#include "app/scene/GameControllerWiring.h"
#include "app/scene/GameSceneObjects.h"
#include "app/scene/GameScreenBuilder.h"
#include "app/scene/HouseAdViewBuilder.h"
#include "app/scene/LeaderboardScreenBuilder.h"
#include "app/scene/MainMenuBuilder.h"
#include "app/scene/MapActorsBuilder.h"
#include "app/scene/MapBuilder.h"
#include "app/scene/ModeSelectionBuilder.h"
#include "app/scene/PuzzlePiecesBuilder.h"
#include "app/scene/PuzzleScreenBuilder.h"
#include "app/scene/PuzzleWiring.h"
#include "app/scene/QuizComponentsWiring.h"
#include "app/scene/SceneLayers.h"
#include "app/scene/ScoreScreenBuilder.h"
#include "app/scene/SigninScreenBuilder.h"
#include "app/scene/UiKit.h"
#include "content/MapData.h"
#include "content/Model.h"
#include "core/EventManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/World.h"

namespace app {
namespace {

// The packaged map never changes while the game runs: read it once.
const std::optional<MapData>& PackagedMap() {
  static const std::optional<MapData> map = MapData::Load();
  return map;
}

void BuildScreens(engine::Scene& scene, ScreenWidgets& screens) {
  // Later screens are drawn over earlier ones; only one is on screen at a time.
  engine::GameObject& canvas = ui::CreateRootCanvas(scene, "Canvas", 0);
  screens.canvas = &canvas;
  screens.signin = BuildSigninScreen(canvas);
  screens.modeSelection = BuildModeSelectionScreen(canvas);
  screens.mainMenu = BuildMainMenuScreen(canvas);
  screens.game = BuildGameScreen(canvas);
  screens.score = BuildScoreScreen(canvas);
  screens.leaderboard = BuildLeaderboardScreen(canvas);
  screens.puzzle = BuildPuzzleScreen(canvas);
  screens.puzzleScore = BuildPuzzleScoreScreen(canvas);
  screens.helpfulHints = BuildHelpfulHintsPanel(canvas);
  BuildColumnSideVeils(scene, canvas);
}

}  // namespace

void BuildFirstScene(engine::Scene& scene) {
  // Before anything reads them (the rules, the puzzle, the sign-in).
  ClampStoredSettings(engine::Settings::Shared());
  scene.CreateGameObject("Model").AddComponent<Model>();
}

void BuildIndiaMapScene(engine::Scene& scene) {
  ApplySceneLayers(engine::Engine::Current());
  const std::optional<MapData>& map = PackagedMap();
  if (!map) engine::Log::Error("IndiaMapScene: the map is missing; the scene has no places");
  const MapData& shown = map ? *map : MapData{};

  GameSceneObjects objects;
  objects.camera = &BuildMainCamera(scene, shown);
  scene.CreateGameObject("EventManager").AddComponent<EventManager>();
  objects.audioManager = &BuildAudioManager(scene);
  objects.gameController = &scene.CreateGameObject("GameController");
  objects.leaderboardController = &scene.CreateGameObject("LeaderboardController");

  objects.map = BuildMap(scene, shown);
  objects.puzzlePieces = BuildPuzzlePieces(*objects.map.root, shown, StateFillColours(shown));

  BuildScreens(scene, objects.screens);
  objects.actors = BuildMapActors(scene, *objects.screens.game.coinIcon);
  // The map and the screens exist by now: the camera can take the map as
  // its fit picture and bounds.
  WirePanAndZoomCamera(*objects.camera, *objects.map.background, *objects.screens.canvas);
  objects.houseAds = BuildHouseAdView(scene);  // over the screens, under the dialogs
  // The screens' read-outs move out of the banner's way.
  AddBannerClearance(scene, *objects.houseAds.banner, objects.screens.game, objects.screens.puzzle);
  objects.dialogs = BuildDialogs(scene);
  WireQuizComponents(objects.actors, objects.screens.game);
  GameController& controller = WireGameController(objects);
  WirePuzzle(objects, controller);
  // After the screens and the controller: binds the test button.
  BuildAchievements(scene, controller, *objects.screens.mainMenu.test.button);
}

void RegisterGameScenes(engine::World& world) {
  world.RegisterScene(kFirstSceneName, BuildFirstScene);
  world.RegisterScene(kIndiaMapSceneName, BuildIndiaMapScene);
}

bool StartGameScenes(engine::World& world) {
  RegisterGameScenes(world);
  return world.LoadSceneNow(kFirstSceneName);
}

}  // namespace app
