#pragma once
// What the builders of the game scene made, as typed handles: each builder
// returns the objects of its screen or part of the world that other code
// drives, and the wiring gives those to the game's behaviours. The objects
// keep their names (scripts, tests and log lines find them by name); the
// game's own code is handed them instead of looking them up.

#include "app/scene/DialogBuilder.h"
#include "app/scene/GameScreenBuilder.h"
#include "app/scene/HouseAdViewBuilder.h"
#include "app/scene/LeaderboardScreenBuilder.h"
#include "app/scene/MainMenuBuilder.h"
#include "app/scene/MapActorsBuilder.h"
#include "app/scene/MapBuilder.h"
#include "app/scene/ModeSelectionBuilder.h"
#include "app/scene/PuzzlePiecesBuilder.h"
#include "app/scene/PuzzleScreenBuilder.h"
#include "app/scene/ScoreScreenBuilder.h"
#include "app/scene/SigninScreenBuilder.h"

namespace engine {
class GameObject;
}  // namespace engine

class AudioManager;

namespace app {

// The screens of the screens' canvas "Canvas", in their drawing order.
struct ScreenWidgets {
  engine::GameObject* canvas = nullptr;  // "Canvas"
  SigninScreenWidgets signin;
  ModeSelectionWidgets modeSelection;
  MainMenuWidgets mainMenu;
  GameScreenWidgets game;
  ScoreScreenWidgets score;
  LeaderboardScreenWidgets leaderboard;
  PuzzleScreenWidgets puzzle;
  PuzzleScoreScreenWidgets puzzleScore;
  HelpfulHintsPanelWidgets helpfulHints;
};

struct GameSceneObjects {
  engine::GameObject* camera = nullptr;                 // "Main Camera"
  AudioManager* audioManager = nullptr;                 // on "AudioManager"
  engine::GameObject* gameController = nullptr;         // "GameController", its controller added by the wiring
  engine::GameObject* leaderboardController = nullptr;  // "LeaderboardController", likewise
  MapObjects map;
  PuzzlePieceObjects puzzlePieces;
  ScreenWidgets screens;
  MapActorObjects actors;
  HouseAdViewObjects houseAds;
  DialogObjects dialogs;
};

}  // namespace app
