#pragma once
// Where a component stands in the order the scene is walked: active scene
// before the kept (DontDestroyOnLoad) scene, roots in order, each subtree
// depth first with a parent before its children, and components of one
// object in the order they were added. Drawing ties, hit ties and UI
// stacking are all settled by it, so they agree with each other.

#include <compare>
#include <cstddef>
#include <vector>

namespace engine {

class Component;
class GameObject;

class SceneOrder {
 public:
  static SceneOrder Of(const GameObject& object);
  static SceneOrder Of(const Component& component);

  // Lexicographic on the paths (written out: not every standard library
  // the game builds with has <=> on vectors).
  std::strong_ordering operator<=>(const SceneOrder& other) const {
    const std::size_t common = mPath.size() < other.mPath.size() ? mPath.size() : other.mPath.size();
    for (std::size_t i = 0; i < common; ++i)
      if (mPath[i] != other.mPath[i]) return mPath[i] <=> other.mPath[i];
    return mPath.size() <=> other.mPath.size();
  }
  bool operator==(const SceneOrder& other) const = default;

 private:
  std::vector<int> mPath;  // scene, then sibling indexes from the root down, then component index
};

}  // namespace engine
