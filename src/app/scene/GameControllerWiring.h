#pragma once
// Gives the game scene its hub once every object exists: GameController on
// "GameController" with its screens, texts, buttons and pictures, the
// sign-in and mode selection buttons bound to its handlers, and the
// leaderboard component (created disabled; the controller enables it at
// start-up) on "LeaderboardController".

namespace engine {
class Scene;
}

class GameController;

namespace app {

struct GameSceneObjects;

// Returns the controller, or nullptr (logged) when the scene has no
// "GameController" object.
GameController* WireGameController(engine::Scene& scene, const GameSceneObjects& objects);

}  // namespace app
