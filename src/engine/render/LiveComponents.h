#pragma once
// The enabled components of one kind in one engine (colliders, renderers,
// cameras), kept by the components themselves from OnEnable to OnDisable,
// so that a query walks a short list instead of the whole scene.
// Registration order only; callers that need scene order sort by it.

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineSystem.h"

namespace engine {

template <class T>
class LiveComponents : public EngineSystem {
 public:
  static LiveComponents& Of(Engine& engine) { return engine.System<LiveComponents<T>>(); }
  static LiveComponents& Current() { return Of(Engine::Current()); }

  void Add(T& component) {
    if (std::find(mItems.begin(), mItems.end(), &component) == mItems.end()) mItems.push_back(&component);
  }
  void Remove(T& component) {
    const auto it = std::find(mItems.begin(), mItems.end(), &component);
    if (it != mItems.end()) mItems.erase(it);  // keeps the others' order
  }
  const std::vector<T*>& items() const { return mItems; }

  void OnFrame(FramePhase) override {}

 private:
  std::vector<T*> mItems;
};

}  // namespace engine
