/*
 * Maintains the tree of game objects, in which each parent owns its children and the scene owns
 * the roots. An object's effective active state is cached and pushed down the tree whenever it or
 * its parent changes, and the world is told only when that state flips. Moving an object means
 * taking its owning pointer out of one list and putting it into another, with the collider counts
 * of both parent chains kept in step. Destruction goes through a queue in the world, so objects
 * waiting there can still be in the tree.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/PointQueryIndex.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : mName(std::move(name)), mScene(&scene), mTransform(*this) {}

GameObject::~GameObject() {
  // Children first, then components: a component's destructor may still
  // look at its object.
  mChildren.clear();
  mComponents.clear();
}

World& GameObject::world() const { return mScene->world(); }

void GameObject::SetActive(bool active) {
  if (mActiveSelf == active) return;
  mActiveSelf = active;
  const bool wasActive = mActiveInHierarchy;
  // A root has no parent to hold it back, so it counts as having an active one. Under an inactive
  // parent the object stays inactive here and neither call below is made.
  RefreshActiveInHierarchy(mParent ? mParent->mActiveInHierarchy : true);
  if (mScene->isLoading()) return;  // the scene wakes everything once it is built
  if (wasActive && !mActiveInHierarchy) world().Deactivate(*this);
  if (!wasActive && mActiveInHierarchy) world().Activate(*this);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  mActiveInHierarchy = parentActive && mActiveSelf;
  // Each child combines its own flag with this result, so a child switched off by itself stays off
  // when the parent comes back.
  for (auto& child : mChildren) child->RefreshActiveInHierarchy(mActiveInHierarchy);
}

GameObject& GameObject::CreateChild(std::string name) {
  auto child = std::make_unique<GameObject>(std::move(name), *mScene);
  child->mParent = this;
  // Copied from the parent because a new child is not passed through RefreshActiveInHierarchy.
  child->mActiveInHierarchy = mActiveInHierarchy;
  mChildren.push_back(std::move(child));
  return *mChildren.back();
}

int GameObject::GetSiblingIndex() const {
  const auto& siblings = mParent ? mParent->mChildren : mScene->mRoots;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = mParent ? mParent->mChildren : mScene->mRoots;
  const int current = GetSiblingIndex();
  if (current < 0) return;
  // Clamped to the last position, so a large index means "move to the end".
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  auto self = std::move(siblings[static_cast<size_t>(current)]);
  siblings.erase(siblings.begin() + current);
  // The index is the final position, counted after the removal: moving A to 2 in A, B, C, D leaves
  // B, C, D and then gives B, C, A, D.
  siblings.insert(siblings.begin() + index, std::move(self));
}

// Hands the owning pointer to the caller, who must store it: dropping the result destroys this
// object. Null means the object was in neither list.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto& siblings = mParent ? mParent->mChildren : mScene->mRoots;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == this) {
      auto self = std::move(*it);
      siblings.erase(it);
      return self;
    }
  }
  return nullptr;
}

void GameObject::SetSceneRecursive(Scene& scene) {
  mScene = &scene;
  for (auto& child : mChildren) child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == mParent) return;
  // Walks up from the new parent. Meeting this object there would close a loop, cut off from the
  // scene's roots.
  for (const GameObject* p = newParent; p; p = p->mParent) {
    if (p == this) {
      Log::Error("GameObject: cannot make " + mName + " a child of its own descendant " + newParent->mName);
      return;
    }
  }
  // Read before the links change, because the world values depend on the parent chain.
  const Vector3 worldPosition = mTransform.position();
  const float worldRotation = mTransform.rotation();
  const Vector3 worldScale = mTransform.lossyScale();
  const bool wasActive = mActiveInHierarchy;

  // The indexed colliders below this object leave the old chain of parents
  // for the new one, and all of them move in the world.
  const int indexedColliders = mTransform.mIndexedCollidersBelow;
  // Must run while mParent is still the old parent; the matching addition follows once the new one
  // is in place.
  PointQueryIndex::CountAlongParents(mParent, -indexedColliders);
  // Also needs the old mParent, which selects the list to search. Until the pointer is stored
  // again below, self is the owner of this object.
  auto self = DetachFromOwner();
  mParent = newParent;
  if (newParent) {
    if (newParent->mScene != mScene) SetSceneRecursive(*newParent->mScene);
    newParent->mChildren.push_back(std::move(self));
  } else {
    mScene->mRoots.push_back(std::move(self));
  }
  PointQueryIndex::CountAlongParents(mParent, indexedColliders);
  if (indexedColliders > 0) PointQueryIndex::SubtreeMoved(*this);

  if (worldPositionStays) {
    mTransform.SetPosition(worldPosition);
    float parentRotation = 0;
    Vector3 parentScale{1, 1, 1};
    if (newParent) {
      parentRotation = newParent->mTransform.rotation();
      parentScale = newParent->mTransform.lossyScale();
    }
    mTransform.SetLocalRotation(worldRotation - parentRotation);
    // Local scale is world scale over parent scale: 2 under a parent of 4 gives 0.5. A parent
    // scale of 0 has no inverse, so the world value is kept.
    auto safeDivide = [](float a, float b) { return b != 0 ? a / b : a; };
    mTransform.SetLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                              safeDivide(worldScale.z, parentScale.z)});
  }

  // Refreshed after relinking, then compared with the state saved above, so a move between two
  // active parents wakes or stops nothing.
  RefreshActiveInHierarchy(newParent ? newParent->mActiveInHierarchy : true);
  if (mScene->isLoading()) return;
  if (wasActive && !mActiveInHierarchy) world().Deactivate(*this);
  if (!wasActive && mActiveInHierarchy) world().Activate(*this);
}

// Follows one name per level: "Panel/Title" looks for Panel among the direct children, then Title
// among Panel's. It does not search deeper for a name, and inactive children are found too.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : current->mChildren) {
      // Objects queued for destruction are skipped, so a replacement with the same name is found.
      // Among equal names the first sibling wins.
      if (!child->mDestroyPending && child->mName == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path matches no step and gives null instead of the object itself.
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = mParent; p; p = p->mParent)
    if (p == &ancestor) return true;
  return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before the world is told, so that the component already knows its object, and through it
  // the world, by then.
  c.mGameObject = this;
  mComponents.push_back(std::move(component));
  world().OnAttached(c);
}

void GameObject::Destroy(GameObject* object) {
  if (object) object->world().QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
  if (component) component->world().QueueDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->mParent) root = root->mParent;
  // A child cannot be kept alone because its parent owns it, so the whole tree above it is moved.
  if (root != object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping " + root->mName);
  root->world().MoveToPersistentScene(*root);
}

}  // namespace engine
