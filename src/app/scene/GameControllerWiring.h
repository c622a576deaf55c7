#pragma once
// Gives the game scene its hub once every object exists: GameController on
// "GameController" with its screens, texts, buttons and pictures, the
// sign-in and mode selection buttons bound to its handlers, and the
// leaderboard component (created disabled; the controller enables it at
// start-up) on "LeaderboardController".

class GameController;

namespace app {

struct GameSceneObjects;

// Adds the controller to `objects.gameController` and the leaderboard
// component to `objects.leaderboardController`.
GameController& WireGameController(const GameSceneObjects& objects);

}  // namespace app
