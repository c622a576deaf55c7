#pragma once
// Finding the objects a wiring step hands to the components it attaches.

#include <functional>
#include <string>

#include "engine/GameObject.h"

namespace engine {
class Scene;
}  // namespace engine

namespace app {

// "Root/child/..." among the scene's objects, inactive ones included; a
// missing one is logged as an error naming `who` and gives nullptr.
engine::GameObject* FindInScene(engine::Scene& scene, const std::string& path, const std::string& who);

// The component T of the object at `path`; nullptr when either is missing.
template <class T>
T* GetInScene(engine::Scene& scene, const std::string& path, const std::string& who) {
  engine::GameObject* object = FindInScene(scene, path, who);
  return object ? object->GetComponent<T>() : nullptr;
}

// Runs `handler` on every click of the button at `path`.
void BindClickInScene(engine::Scene& scene, const std::string& path, const std::string& who,
                      std::function<void()> handler);

}  // namespace app
