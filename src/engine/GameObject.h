#pragma once
// A scene object: name, tag, physics layer, activation, transform, ordered
// children and components. The scene owns root objects; each object owns its
// children and components. Everyone else holds plain pointers and never
// deletes: destruction goes through Destroy, which takes effect at the end
// of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject {
 public:
  GameObject(std::string name, Scene& scene);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return mName; }
  void SetName(std::string name) { mName = std::move(name); }
  const std::string& tag() const { return mTag; }
  void SetTag(std::string tag) { mTag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return mTag == tag; }
  // Physics layer 0..31.
  int layer() const { return mLayer; }
  void SetLayer(int layer) { mLayer = layer; }

  Transform& transform() { return mTransform; }
  const Transform& transform() const { return mTransform; }
  Scene& scene() const { return *mScene; }

  bool activeSelf() const { return mActiveSelf; }
  bool activeInHierarchy() const { return mActiveInHierarchy; }
  void SetActive(bool active);
  bool IsDestroyed() const { return mDestroyPending; }

  // Hierarchy.
  GameObject* parent() const { return mParent; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return mChildren; }
  int childCount() const { return static_cast<int>(mChildren.size()); }
  GameObject* GetChild(int index) const { return mChildren.at(static_cast<size_t>(index)).get(); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  GameObject& CreateChild(std::string name);
  // Moves this object under newParent (nullptr: a root of its scene).
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // Direct child by name, or a path of names separated by '/'. Inactive
  // children are found too.
  GameObject* FindChild(std::string_view path) const;
  bool IsChildOf(const GameObject& ancestor) const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : mComponents)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : mComponents)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) found.push_back(t);
    return found;
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !mActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : mChildren)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->mParent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

  // Destruction at the end of the current frame (children and components go too).
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // Keeps a root object alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

 private:
  friend class World;
  friend class Scene;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy) return;
    for (const auto& c : mComponents)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) found.push_back(t);
    for (const auto& child : mChildren) child->template CollectInChildren<T>(found, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  World& world() const;
  void RefreshActiveInHierarchy(bool parentActive);
  std::unique_ptr<GameObject> DetachFromOwner();
  void SetSceneRecursive(Scene& scene);

  std::string mName;
  std::string mTag = "Untagged";
  int mLayer = 0;
  Scene* mScene;
  GameObject* mParent = nullptr;
  Transform mTransform;
  bool mActiveSelf = true;
  bool mActiveInHierarchy = true;
  bool mDestroyPending = false;
  std::vector<std::unique_ptr<GameObject>> mChildren;
  std::vector<std::unique_ptr<Component>> mComponents;
};

}  // namespace engine
