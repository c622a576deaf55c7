#pragma once
// Where a component stands in the order the scene is walked: active scene
// before the kept (DontDestroyOnLoad) scene, roots in order, each subtree
// depth first with a parent before its children, and components of one
// object in the order they were added. Drawing ties, hit ties and UI
// stacking are all settled by it, so they agree with each other.

#include <compare>
#include <vector>

namespace engine {

class Component;
class GameObject;

class SceneOrder {
 public:
  static SceneOrder Of(const GameObject& object);
  static SceneOrder Of(const Component& component);

  std::strong_ordering operator<=>(const SceneOrder& other) const { return mPath <=> other.mPath; }
  bool operator==(const SceneOrder& other) const = default;

 private:
  std::vector<int> mPath;  // scene, then sibling indexes from the root down, then component index
};

}  // namespace engine
