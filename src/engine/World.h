#pragma once
// The world: the active scene and the scene of objects kept across loads,
// the component lifecycle, the lists the frame walks (updates, starts,
// timed calls, routines) and destruction at the end of the frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/TimeState.h"

namespace engine {

class World : private detail::RoutineContext {
 public:
  explicit World(const TimeState& time);
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Scenes.
  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return mBuilders.count(name) > 0; }
  // Loads at the start of the next frame, like the engines we follow.
  void LoadScene(const std::string& name);
  // Loads at once (start-up, tests). Returns false for an unknown name.
  bool LoadSceneNow(const std::string& name);
  bool HasPendingSceneLoad() const { return !mPendingScene.empty(); }
  Scene& activeScene() { return *mActive; }
  Scene& persistentScene() { return *mPersistent; }
  void MoveToPersistentScene(GameObject& root);

  // Finds over the active and the persistent scene. By default only objects
  // active in the hierarchy are found.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObjectUntil([&](GameObject& o) { return (found = o.GetComponent<T>()) != nullptr; }, includeInactive);
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    ForEachObject([&](GameObject& o) { for (T* t : o.GetComponents<T>()) found.push_back(t); }, includeInactive);
    return found;
  }

  // The frame's steps, in the order the engine calls them.
  void ApplyPendingSceneLoad();
  void RunStarts();
  void RunUpdates();
  void RunInvokes();
  void RunRoutines();
  void RunLateUpdates();
  void FlushDestroyed();
  // Tells every active and enabled component that the application was
  // paused or resumed (Engine::SetPaused decides when).
  void BroadcastApplicationPause(bool paused);

  // Destroys everything (engine shutdown); the world stays usable and empty.
  void Shutdown();

  int liveComponentCount() const { return static_cast<int>(mLive.size()) - mLiveHoles; }
  int runningRoutineCount() const;
  // Called before every scene unload (systems drop what they hold of it).
  void AddSceneUnloadListener(std::function<void()> listener) { mUnloadListeners.push_back(std::move(listener)); }

 private:
  friend class GameObject;
  friend class Component;

  // Lifecycle, driven by GameObject and Component.
  void OnAttached(Component& c);
  void Activate(GameObject& root);    // root and its subtree as far as active
  void Deactivate(GameObject& root);  // every live component of the subtree
  void Enable(Component& c);
  void Disable(Component& c);
  void QueueDestroy(GameObject& o);
  void QueueDestroy(Component& c);
  void DestroyNow(GameObject& o);
  void DestroyNow(Component& c);
  void ReleaseComponent(Component& c);  // drops every list entry of a dying component
  void UnloadScene(Scene& scene);
  static void Compact(std::vector<Component*>& live, int& holes);
  void ForEachObjectUntil(const std::function<bool(GameObject&)>& visit, bool includeInactive) const;

  // Timed calls.
  struct PendingInvoke {
    Component* owner;
    std::string method;
    double due;
    float repeat;
    std::uint64_t sequence;
  };
  void AddInvoke(Component& c, const std::string& method, float delay, float repeat);
  void CancelInvokes(const Component& c, const std::string* method);
  bool HasInvoke(const Component& c, const std::string* method) const;

  // Routines.
  struct RunningRoutine {
    Component* owner;
    Routine::Handle handle;
    RoutineHandle id;
    bool finished = false;
  };
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle id);
  void StopRoutinesOf(const Component& owner);
  bool IsRoutineRunning(RoutineHandle id) const;
  bool ResumeRoutine(size_t index);  // false once it has finished
  void EraseFinishedRoutines();
  long long FrameCount() const override { return mTime.frameCount; }
  double GameTime() const override { return mTime.time; }
  double RealTime() const override { return mTime.unscaledTime; }
  RoutineHandle StartNested(Routine routine) override;

  const TimeState& mTime;
  std::map<std::string, SceneBuilder> mBuilders;
  std::unique_ptr<Scene> mActive;
  std::unique_ptr<Scene> mPersistent;
  std::string mPendingScene;

  std::vector<Component*> mLive;  // enabled components of active objects; holes are nullptr
  int mLiveHoles = 0;
  std::vector<Component*> mPendingStart;
  std::vector<GameObject*> mDestroyObjects;
  std::vector<Component*> mDestroyComponents;

  std::vector<PendingInvoke> mInvokes;
  std::uint64_t mInvokeSequence = 0;

  std::vector<RunningRoutine> mRoutines;
  RoutineHandle mNextRoutineId = 1;
  Component* mRoutineOwner = nullptr;  // owner of the routine being resumed
  int mResumeDepth = 0;

  std::vector<std::function<void()>> mUnloadListeners;
};

}  // namespace engine
