#pragma once
// A named scene: the root objects created by its builder. The world holds
// the active scene and the scene of objects kept across loads.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
 public:
  Scene(World& world, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return mName; }
  World& world() const { return mWorld; }
  GameObject& CreateGameObject(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return mRoots; }
  // True while the builder runs: components added then wake up together
  // once the whole scene exists, so Awake can find any object of the scene.
  bool isLoading() const { return mLoading; }

 private:
  friend class GameObject;
  friend class World;

  World& mWorld;
  std::string mName;
  std::vector<std::unique_ptr<GameObject>> mRoots;
  bool mLoading = false;
};

}  // namespace engine
