/*
 * Resolves slash-separated paths to scene objects and binds click handlers to the buttons found
 * that way.
 */
#include "app/scene/SceneLookup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

namespace app {

engine::GameObject* FindInScene(engine::Scene& scene, const std::string& path, const std::string& who) {
  // "Map/PuzzlePieces" splits into the root "Map" and the rest "PuzzlePieces". Without a slash,
  // substr takes the whole path as the root's name.
  const size_t slash = path.find('/');
  const std::string root = path.substr(0, slash);
  for (const auto& object : scene.rootObjects()) {
    if (object->name() != root) continue;
    engine::GameObject* found = slash == std::string::npos ? object.get() : object->FindChild(path.substr(slash + 1));
    // Several roots may share a name, so a failed search goes on to the next one.
    if (found) return found;
  }
  engine::Log::Error(who + ": the scene has no " + path);
  return nullptr;
}

void BindClickInScene(engine::Scene& scene, const std::string& path, const std::string& who,
                      std::function<void()> handler) {
  if (auto* button = GetInScene<engine::Button>(scene, path, who)) button->onClick.AddListener(std::move(handler));
}

}  // namespace app
