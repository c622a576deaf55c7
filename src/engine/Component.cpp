/*
 * Keeps a component's enabled flag and its table of named methods, and passes timed calls,
 * routines and live-state changes on to the world. The world is reached through the owning game
 * object, so those calls need the component to be attached first.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Transform& Component::transform() const { return mGameObject->transform(); }

World& Component::world() const { return mGameObject->world(); }

void Component::SetEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  // In these states only the flag is stored. The null test must come first, since the later ones
  // dereference the object.
  if (!mGameObject || mDestroyPending || !mAwakened || mGameObject->scene().isLoading()) return;
  if (!mGameObject->activeInHierarchy()) return;
  // Checking mLive too keeps a component that is already live from being enabled twice.
  if (enabled && !mLive) world().Enable(*this);
  if (!enabled && mLive) world().Disable(*this);
}

// Registering a name again replaces its earlier method.
void Component::RegisterMethod(const std::string& methodName, std::function<void()> method) {
  if (!mMethods) mMethods = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
  (*mMethods)[methodName] = std::move(method);
}

bool Component::CallMethod(const std::string& methodName) {
  if (mMethods) {
    auto it = mMethods->find(methodName);
    if (it != mMethods->end()) {
      auto method = it->second;  // the method may register others
      method();
      return true;
    }
  }
  Log::Error("Trying to Invoke method: " + mGameObject->name() + "." + methodName + " couldn't be called.");
  return false;
}

void Component::Invoke(const std::string& methodName, float delaySeconds) {
  // A repeat of 0 stands for a single call, so InvokeRepeating with 0 makes the same request as
  // Invoke.
  world().AddInvoke(*this, methodName, delaySeconds, 0);
}

void Component::InvokeRepeating(const std::string& methodName, float delaySeconds, float repeatSeconds) {
  world().AddInvoke(*this, methodName, delaySeconds, repeatSeconds);
}

// A null name means every method name of this component.
void Component::CancelInvoke() { world().CancelInvokes(*this, nullptr); }
void Component::CancelInvoke(const std::string& methodName) { world().CancelInvokes(*this, &methodName); }
bool Component::IsInvoking(const std::string& methodName) const { return world().HasInvoke(*this, &methodName); }
bool Component::IsInvoking() const { return world().HasInvoke(*this, nullptr); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  // The enabled flag is not tested: a disabled component on an active object can still start
  // routines. A refused routine is dropped and yields handle 0.
  if (!mGameObject->activeInHierarchy() || mDestroyPending) {
    Log::Warning("Coroutine couldn't be started because the game object '" + mGameObject->name() +
                 "' is inactive!");
    return 0;
  }
  return world().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { world().StopRoutine(handle); }
void Component::StopAllCoroutines() { world().StopRoutinesOf(*this); }

}  // namespace engine
