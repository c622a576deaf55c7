#pragma once
// The game's two scenes. The first scene, "FirstScene", holds only the
// model facade `Model` on the object "Model": when it starts it opens the
// stores, keeps itself across the change and loads the game scene
// "IndiaMapScene", which holds everything else: the camera, the event bus,
// the sound table, the map with its places and puzzle pieces, the droppable
// character and the reward coin, the screens and the dialogs. Builders
// create the objects and hand back what they made (GameSceneObjects); the
// wiring then gives those to the behaviours (the game controller, the
// leaderboard component, ...). The objects keep their names for scripts,
// tests and log lines.

#include <string>

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace app {

inline constexpr const char* kFirstSceneName = "FirstScene";
inline constexpr const char* kIndiaMapSceneName = "IndiaMapScene";

void BuildFirstScene(engine::Scene& scene);
void BuildIndiaMapScene(engine::Scene& scene);

// Registers both scenes with the world.
void RegisterGameScenes(engine::World& world);
// Start-up: registers both scenes and loads the first one at once.
bool StartGameScenes(engine::World& world);

}  // namespace app
