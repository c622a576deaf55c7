/*
 * Creates a scene's root objects, which the scene owns.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace engine {

Scene::Scene(World& world, std::string name) : mWorld(world), mName(std::move(name)) {}

// Defined here because destroying the unique_ptrs needs the complete GameObject.
Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name) {
  mRoots.push_back(std::make_unique<GameObject>(std::move(name), *this));
  return *mRoots.back();
}

}  // namespace engine
