/*
 * Builds the path that SceneOrder compares, by climbing from the object to its root, adding the
 * scene and reversing the result.
 */
#include "engine/render/SceneOrder.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace engine {

SceneOrder SceneOrder::Of(const GameObject& object) {
  SceneOrder order;
  for (const GameObject* o = &object; o; o = o->parent()) order.mPath.push_back(o->GetSiblingIndex());
  Scene& scene = object.scene();
  order.mPath.push_back(&scene == &scene.world().persistentScene() ? 1 : 0);
  std::reverse(order.mPath.begin(), order.mPath.end());
  return order;
}

SceneOrder SceneOrder::Of(const Component& component) {
  const GameObject& object = component.gameObject();
  SceneOrder order = Of(object);
  const auto& list = object.components();
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  // Below every sibling index, so an object's components sort before its children.
  constexpr int kComponentBase = -1000000;
  // For a root with sibling index 1 in the active scene, its third component gets {0, 1, -999998},
  // ahead of {0, 1, 0, -1000000} for the first component of its first child.
  order.mPath.push_back(kComponentBase + static_cast<int>(it - list.begin()));
  return order;
}

}  // namespace engine
