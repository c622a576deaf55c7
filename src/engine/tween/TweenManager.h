#pragma once
// The engine's tweens: owns every tween that is not inside a sequence and
// advances them once a frame, after Update, timed calls and routines
// (FramePhase::AfterUpdate), by the frame's game time, or its real time for
// tweens set to SetUpdate(true). A tween made during a frame first moves on
// the next frame. Reach it with Engine::Current().System<TweenManager>();
// game code normally goes through DOTween and the DO… shortcuts.
//
// Targets that go away: a tween is tied to the scene object it animates
// (SetLink; every shortcut does it). It dies quietly, without callbacks:
//   - when that object is destroyed (a TweenLink component on the object
//     tells the manager as the object is freed, whether Destroy, a scene
//     load or shutdown freed it);
//   - when the component it was linked to (a colour target) is destroyed
//     (checked every frame before destruction takes effect);
//   - when the active scene is unloaded, unless it is linked to an object
//     kept across loads (DontDestroyOnLoad). Tweens tied to nothing are
//     killed then too: their getters may reach into the old scene.
// DOKill(target) / KillTweensOf(target) kill the tweens with that target,
// and the sequences holding one.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;

class TweenManager : public EngineSystem {
 public:
  TweenManager() = default;
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void OnFrame(FramePhase phase) override;
  void OnSceneUnload() override;

  // Makes a tween of type T (constructed with this manager first).
  template <class T, class... Args>
  T& Create(Args&&... args) {
    auto tween = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *tween;
    Register(std::move(tween));
    return ref;
  }

  // By target (what SetTarget gave; the shortcuts use the animated object's
  // transform, rect transform or colour target). Counts the tweens affected.
  int KillTweensOf(const void* target, bool complete = false);
  int CompleteTweensOf(const void* target);
  int PauseTweensOf(const void* target);
  int PlayTweensOf(const void* target);
  bool IsTweening(const void* target) const;
  // Every tween tied to this object dies quietly.
  int KillTweensOfObject(const GameObject& object);
  int KillAll(bool complete = false);

  // Active tweens that are not inside a sequence.
  int activeTweenCount() const;
  // The live tween with that id (nested ones too), or nullptr.
  Tween* Find(std::uint64_t id) const;

 private:
  friend class Tween;
  friend class Sequence;
  friend class TweenLink;

  void Register(std::unique_ptr<Tween> tween);
  // Hands a root tween over to a sequence.
  std::unique_ptr<Tween> Adopt(Tween& tween);
  void Forget(std::uint64_t id) {
    if (!mShuttingDown) mById.erase(id);
  }
  // Adds the TweenLink that reports the object's end.
  void WatchObject(GameObject& object);
  void OnLinkedObjectGone(const GameObject* object);
  void Advance(double scaledSeconds, double unscaledSeconds, long long frame);
  void KillDyingLinks();
  void Sweep();
  template <class Visit>
  int ForEachRoot(const void* target, Visit visit);

  std::vector<std::unique_ptr<Tween>> mTweens;  // root tweens; empty slots while advancing
  std::vector<std::unique_ptr<Tween>> mAdded;   // made while advancing
  std::unordered_map<std::uint64_t, Tween*> mById;
  std::uint64_t mNextId = 1;
  bool mAdvancing = false;
  bool mShuttingDown = false;
};

}  // namespace engine
