#pragma once
// Finding the objects a wiring step hands to the components it attaches.

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

// "Root/child/..." among the scene's objects, inactive ones included; a
// missing one is logged as an error naming `who` and gives nullptr.
engine::GameObject* FindInScene(engine::Scene& scene, const std::string& path, const std::string& who);

}  // namespace app
