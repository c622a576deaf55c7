#pragma once
// Base of everything attached to a scene object. The engine calls, in this
// order over a component's life:
//   Awake      once, when its object is first active in the hierarchy
//   OnEnable   each time it becomes enabled on an active object
//   Start      once, before its first Update
//   Update     every frame while enabled and active
//   LateUpdate every frame, after every Update, tween and routine of the frame
//   OnDisable  each time it stops being enabled-and-active
//   OnDestroy  once, when it or its object is destroyed (if it was awakened)
//
// Timed calls: Invoke(name, seconds) calls a method registered under that
// name after the given game time. Routines (StartCoroutine) are resumed by
// the engine between frames, after Update.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *mGameObject; }
  Transform& transform() const;

  bool enabled() const { return mEnabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return mLive; }
  bool IsDestroyed() const { return mDestroyPending; }

  // Timed calls by method name; the name must be registered first.
  void Invoke(const std::string& methodName, float delaySeconds);
  void InvokeRepeating(const std::string& methodName, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(const std::string& methodName);
  bool IsInvoking(const std::string& methodName) const;
  bool IsInvoking() const;
  // Runs the registered method now (used by the timed calls and by scripts).
  bool CallMethod(const std::string& methodName);

  // Routines run until their first wait at once, then between frames.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application went to the background (true) or came back (false):
  // told to every active and enabled component, once per change.
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Makes a member callable by name for Invoke.
  void RegisterMethod(const std::string& methodName, std::function<void()> method);

 private:
  friend class GameObject;
  friend class World;

  World& world() const;

  GameObject* mGameObject = nullptr;
  bool mEnabled = true;
  bool mAwakened = false;
  bool mStarted = false;
  bool mLive = false;            // OnEnable called and OnDisable not yet
  bool mDestroyPending = false;
  bool mWantsUpdate = true;      // false once Update/LateUpdate are known to be empty
  int mUpdateSlot = -1;          // index in the world's list of live components
  std::unique_ptr<std::unordered_map<std::string, std::function<void()>>> mMethods;
};

}  // namespace engine
