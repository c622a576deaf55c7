/*
 * Runs the life of scenes, objects and components: loading, waking, per-frame calls, destruction,
 * timed calls and coroutines. Callbacks may change nearly everything while a loop is running, so
 * the loops go by index, copy or id, removals leave holes or marks, and the real erasing waits for
 * a point where it disturbs nobody. Destroying has two stages: QueueDestroy marks at once,
 * FlushDestroyed later frees. The world keeps raw pointers to components in several lists, and
 * Disable and ReleaseComponent must clear them before a component is freed.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// Both scenes exist from the start, so the walks over them can dereference the pointers before a
// first load.
World::World(const TimeState& time)
    : mTime(time),
      mActive(std::make_unique<Scene>(*this, "")),
      mPersistent(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {}

World::~World() { Shutdown(); }

void World::Shutdown() {
  // Tear down like a scene unload so every component sees OnDisable and
  // OnDestroy while the world still exists.
  FlushDestroyed();
  // The persistent scene goes last, so its objects are still there while the active scene's
  // components get OnDestroy.
  UnloadScene(*mActive);
  UnloadScene(*mPersistent);
  for (auto& r : mRoutines) r.finished = true;
  EraseFinishedRoutines();
  mInvokes.clear();
}

// ---- Scenes ----------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) { mBuilders[name] = std::move(builder); }

// Only notes the name; a second call before the load is applied replaces the first.
void World::LoadScene(const std::string& name) { mPendingScene = name; }

void World::ApplyPendingSceneLoad() {
  if (mPendingScene.empty()) return;
  // Emptied before loading, so that a LoadScene called by the new scene's Awake stays pending
  // instead of being wiped afterwards.
  const std::string name = std::exchange(mPendingScene, {});
  LoadSceneNow(name);
}

bool World::LoadSceneNow(const std::string& name) {
  auto it = mBuilders.find(name);
  // Checked before anything is torn down: an unknown name leaves the current scene as it was.
  if (it == mBuilders.end()) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return false;
  }
  // Listeners run while the old scene's objects still exist.
  for (auto& listener : mUnloadListeners) listener();
  FlushDestroyed();
  UnloadScene(*mActive);
  mActive = std::make_unique<Scene>(*this, name);
  // While this is set, OnAttached wakes nothing, so the builder can put the whole scene together
  // before the first Awake runs.
  mActive->mLoading = true;
  it->second(*mActive);
  mActive->mLoading = false;
  // Wake the new scene (and anything the builder moved to the kept scene).
  // Over a copy of the roots: waking one may move it to the kept scene
  // (DontDestroyOnLoad) or create new roots, which shifts the list.
  std::vector<GameObject*> roots;
  // The persistent roots are passed through again on each load; Activate skips components that are
  // already awake and live.
  for (const Scene* scene : {mActive.get(), mPersistent.get()})
    for (const auto& root : scene->mRoots) roots.push_back(root.get());
  // Roots created while waking wake as they get their components.
  for (GameObject* root : roots) Activate(*root);
  return true;
}

void World::MoveToPersistentScene(GameObject& root) {
  // Only a root can move, and it takes its subtree along; a child, or a root already kept, is left
  // where it is.
  if (root.mParent || &root.scene() == mPersistent.get()) return;
  auto self = root.DetachFromOwner();
  if (!self) return;
  root.SetSceneRecursive(*mPersistent);
  mPersistent->mRoots.push_back(std::move(self));
}

// Newest root first, and until the list is empty, so roots that an OnDestroy creates in this scene
// go as well.
void World::UnloadScene(Scene& scene) {
  while (!scene.mRoots.empty()) DestroyNow(*scene.mRoots.back());
}

// ---- Finds -----------------------------------------------------------------

void World::ForEachObjectUntil(const std::function<bool(GameObject&)>& visit, bool includeInactive) const {
  // An explicit stack instead of recursion, so that one return ends the whole search. The loop
  // holds iterators into the roots: a visitor that lets the search go on must not add or remove
  // roots.
  std::vector<GameObject*> stack;
  for (const Scene* scene : {mActive.get(), mPersistent.get()})
    for (auto it = scene->mRoots.rbegin(); it != scene->mRoots.rend(); ++it) {
      stack.push_back(it->get());
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping an object skips its subtree too, since its children are never pushed.
        if (o->mDestroyPending || (!includeInactive && !o->mActiveInHierarchy)) continue;
        if (visit(*o)) return;
        // Pushed in reverse so that the first child is popped first.
        for (auto c = o->mChildren.rbegin(); c != o->mChildren.rend(); ++c) stack.push_back(c->get());
      }
    }
}

void World::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
  // Roots in order, each subtree depth first.
  for (const Scene* scene : {mActive.get(), mPersistent.get()}) {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      if (o.mDestroyPending || (!includeInactive && !o.mActiveInHierarchy)) return;
      visit(o);
      // Indexed with the size read again each time, so children that a visitor appends are walked
      // too.
      for (size_t i = 0; i < o.mChildren.size(); ++i) walk(*o.mChildren[i]);
    };
    for (size_t i = 0; i < scene->mRoots.size(); ++i) walk(*scene->mRoots[i]);
  }
}

// "Map/Hero/Arm" splits into "Map" and "Hero/Arm": an object at any depth may match the first
// part, and FindChild resolves the rest below it. Without a slash the whole text is the name.
GameObject* World::Find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  GameObject* found = nullptr;
  ForEachObjectUntil(
      [&](GameObject& o) {
        if (o.name() != first) return false;
        GameObject* candidate = rest.empty() ? &o : o.FindChild(rest);
        // The walk has checked only the object it stands on; one reached through the path may be
        // inactive, and then the search goes on.
        if (candidate && candidate->activeInHierarchy()) found = candidate;
        return found != nullptr;
      },
      false);
  return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  // The assignment yields a non-null address, so a match also ends the walk.
  ForEachObjectUntil([&](GameObject& o) { return o.CompareTag(tag) && (found = &o); }, false);
  return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  ForEachObject([&](GameObject& o) { if (o.CompareTag(tag)) found.push_back(&o); }, false);
  return found;
}

// ---- Lifecycle -------------------------------------------------------------

void World::OnAttached(Component& c) {
  // A component added to an inactive object, or during loading, is left asleep here; Activate
  // wakes it later.
  GameObject& o = c.gameObject();
  if (o.scene().isLoading() || !o.activeInHierarchy() || o.IsDestroyed()) return;
  // Set before the call, so that an activation triggered from within Awake does not call it again.
  c.mAwakened = true;
  c.Awake();
  // Everything is tested anew because Awake may have disabled, enabled or destroyed the component,
  // or deactivated its object.
  if (c.mEnabled && !c.mLive && !c.mDestroyPending && o.activeInHierarchy()) Enable(c);
}

void World::Activate(GameObject& root) {
  if (!root.mActiveInHierarchy || root.mDestroyPending) return;
  // Indexes, not iterators: Awake and OnEnable may add components and children.
  for (size_t i = 0; i < root.mComponents.size(); ++i) {
    Component& c = *root.mComponents[i];
    if (c.mDestroyPending) continue;
    if (!c.mAwakened) {
      c.mAwakened = true;
      c.Awake();
    }
    if (c.mEnabled && !c.mLive && !c.mDestroyPending && root.mActiveInHierarchy) Enable(c);
  }
  for (size_t i = 0; i < root.mChildren.size(); ++i) Activate(*root.mChildren[i]);
}

// Routines stop even for components that are not live, while timed calls stay queued: deactivating
// does not cancel them.
void World::Deactivate(GameObject& root) {
  for (size_t i = 0; i < root.mComponents.size(); ++i) {
    Component& c = *root.mComponents[i];
    StopRoutinesOf(c);
    if (c.mLive) Disable(c);
  }
  for (size_t i = 0; i < root.mChildren.size(); ++i) Deactivate(*root.mChildren[i]);
}

void World::Enable(Component& c) {
  c.mLive = true;
  // The slot is the component's index in the live list, which lets Disable find it without a
  // search.
  c.mUpdateSlot = static_cast<int>(mLive.size());
  mLive.push_back(&c);
  // A component disabled and enabled again before its Start is queued twice; RunStarts skips the
  // second entry by mStarted.
  if (!c.mStarted) mPendingStart.push_back(&c);
  c.OnEnable();
}

void World::Disable(Component& c) {
  c.mLive = false;
  if (c.mUpdateSlot >= 0) {
    // Leaves a hole instead of erasing: an update loop may be under way, and its indexes must keep
    // pointing at the same components.
    mLive[static_cast<size_t>(c.mUpdateSlot)] = nullptr;
    ++mLiveHoles;
    c.mUpdateSlot = -1;
  }
  c.OnDisable();
}

// ---- Frame steps -----------------------------------------------------------

void World::RunStarts() {
  // A Start may enable further components, which land in the emptied list and get their own Start
  // in another round of this loop.
  while (!mPendingStart.empty()) {
    std::vector<Component*> batch;
    batch.swap(mPendingStart);
    for (Component* c : batch) {
      // One disabled meanwhile is dropped here; enabling it again queues it again, as mStarted is
      // still false.
      if (!c || !c->mLive || c->mStarted || c->mDestroyPending) continue;
      c->mStarted = true;
      c->Start();
    }
  }
}

// Closes the holes in order and renumbers the slots: [A, null, B] becomes [A, B] with B in slot 1.
// Must not run while a loop is going through the list.
void World::Compact(std::vector<Component*>& live, int& holes) {
  if (holes == 0) return;
  size_t out = 0;
  for (Component* c : live) {
    if (!c) continue;
    c->mUpdateSlot = static_cast<int>(out);
    live[out++] = c;
  }
  live.resize(out);
  holes = 0;
}

void World::RunUpdates() {
  Compact(mLive, mLiveHoles);
  const size_t count = mLive.size();  // components enabled during Update wait for their Start
  for (size_t i = 0; i < count; ++i) {
    Component* c = mLive[i];
    if (c && c->mStarted && !c->mDestroyPending) c->Update();
  }
}

void World::BroadcastApplicationPause(bool paused) {
  Compact(mLive, mLiveHoles);
  const size_t count = mLive.size();  // a component enabled by a handler hears the next change
  for (size_t i = 0; i < count; ++i) {
    Component* c = mLive[i];
    // Unlike the updates, this also reaches components whose Start has not run yet.
    if (c && !c->mDestroyPending) c->OnApplicationPause(paused);
  }
}

void World::RunLateUpdates() {
  // Components disabled during Update have left new holes since the last pass.
  Compact(mLive, mLiveHoles);
  const size_t count = mLive.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = mLive[i];
    if (c && c->mStarted && !c->mDestroyPending) c->LateUpdate();
  }
}

// ---- Destruction -----------------------------------------------------------

void World::QueueDestroy(GameObject& o) {
  if (o.mDestroyPending) return;
  std::function<void(GameObject&)> mark = [&](GameObject& g) {
    g.mDestroyPending = true;
    for (auto& c : g.mComponents) c->mDestroyPending = true;
    for (auto& child : g.mChildren) mark(*child);
  };
  mark(o);
  mDestroyObjects.push_back(&o);
}

void World::QueueDestroy(Component& c) {
  if (c.mDestroyPending) return;
  c.mDestroyPending = true;
  mDestroyComponents.push_back(&c);
}

void World::FlushDestroyed() {
  // OnDestroy may destroy more: keep going until both queues stay empty.
  while (!mDestroyComponents.empty() || !mDestroyObjects.empty()) {
    if (!mDestroyComponents.empty()) {
      Component* c = mDestroyComponents.front();
      // Taken off the queue before the call, since OnDestroy may add to or remove from it.
      mDestroyComponents.erase(mDestroyComponents.begin());
      DestroyNow(*c);
      continue;
    }
    GameObject* o = mDestroyObjects.front();
    mDestroyObjects.erase(mDestroyObjects.begin());
    DestroyNow(*o);
  }
}

// Removes the component from the start queue, destroy queue, timed calls and routines. It comes
// after OnDestroy, so that whatever the callback started goes too.
void World::ReleaseComponent(Component& c) {
  std::erase(mPendingStart, &c);
  std::erase(mDestroyComponents, &c);
  CancelInvokes(c, nullptr);
  StopRoutinesOf(c);
}

void World::DestroyNow(Component& c) {
  c.mDestroyPending = true;
  // Disabling also clears the slot in the live list, which ReleaseComponent does not touch.
  if (c.mLive) Disable(c);
  if (c.mAwakened) c.OnDestroy();
  ReleaseComponent(c);
  auto& list = c.gameObject().mComponents;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);  // runs the destructor
}

void World::DestroyNow(GameObject& o) {
  // Marked here as well because UnloadScene comes without QueueDestroy; the mark makes AddInvoke
  // refuse these components during their last callbacks.
  std::function<void(GameObject&)> mark = [&](GameObject& g) {
    g.mDestroyPending = true;
    for (auto& c : g.mComponents) c->mDestroyPending = true;
    for (auto& child : g.mChildren) mark(*child);
  };
  mark(o);
  // Disable the whole subtree first, then tell every awakened component.
  std::function<void(GameObject&)> disable = [&](GameObject& g) {
    for (size_t i = 0; i < g.mComponents.size(); ++i)
      if (g.mComponents[i]->mLive) Disable(*g.mComponents[i]);
    for (size_t i = 0; i < g.mChildren.size(); ++i) disable(*g.mChildren[i]);
  };
  disable(o);
  std::function<void(GameObject&)> destroy = [&](GameObject& g) {
    // A child may have been queued on its own before its parent; without this the queue would keep
    // a pointer to a freed object.
    std::erase(mDestroyObjects, &g);
    for (size_t i = 0; i < g.mComponents.size(); ++i) {
      Component& c = *g.mComponents[i];
      if (c.mAwakened) {
        c.mAwakened = false;  // OnDestroy once
        c.OnDestroy();
      }
      ReleaseComponent(c);
    }
    for (size_t i = 0; i < g.mChildren.size(); ++i) destroy(*g.mChildren[i]);
  };
  destroy(o);
  auto self = o.DetachFromOwner();  // destroyed when it leaves this scope
}

// ---- Timed calls -----------------------------------------------------------

void World::AddInvoke(Component& c, const std::string& method, float delay, float repeat) {
  if (c.mDestroyPending) return;
  // Due in scaled game time, so it waits while game time stands still. A negative delay counts as
  // 0, and the sequence number keeps calls due at the same time in the order they were added.
  mInvokes.push_back({&c, method, mTime.time + std::max(0.0f, delay), repeat, mInvokeSequence++});
}

// A null method cancels all of the component's calls.
void World::CancelInvokes(const Component& c, const std::string* method) {
  std::erase_if(mInvokes, [&](const PendingInvoke& p) { return p.owner == &c && (!method || p.method == *method); });
}

bool World::HasInvoke(const Component& c, const std::string* method) const {
  return std::any_of(mInvokes.begin(), mInvokes.end(),
                     [&](const PendingInvoke& p) { return p.owner == &c && (!method || p.method == *method); });
}

void World::RunInvokes() {
  // Earliest first; a call may add or cancel others, so pick one at a time.
  for (;;) {
    auto due = mInvokes.end();
    for (auto it = mInvokes.begin(); it != mInvokes.end(); ++it) {
      if (it->due > mTime.time) continue;
      if (due == mInvokes.end() || it->due < due->due || (it->due == due->due && it->sequence < due->sequence)) due = it;
    }
    if (due == mInvokes.end()) return;
    // A copy, because the called method may add or cancel calls and so move the entries.
    PendingInvoke call = *due;
    if (call.repeat > 0) {
      // Rescheduled before the call, so that the method can cancel its own repeat. Counting from
      // the due time keeps the rhythm: due at 2.0, repeat 0.5, run at 2.1, the next is due at 2.5.
      // With repeat 0.01 the sum 2.01 is already past, so it becomes 2.11.
      due->due += call.repeat;
      due->sequence = mInvokeSequence++;
      // A repeat faster than the frame runs once per frame, not in a burst.
      if (due->due <= mTime.time) due->due = mTime.time + call.repeat;
    } else {
      mInvokes.erase(due);
    }
    if (!call.owner->mDestroyPending) call.owner->CallMethod(call.method);
  }
}

// ---- Routines --------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return 0;
  const RoutineHandle id = mNextRoutineId++;
  mRoutines.push_back({&owner, routine.Release(), id});
  if (!ResumeRoutine(mRoutines.size() - 1)) {
    EraseFinishedRoutines();
    return 0;
  }
  return id;
}

RoutineHandle World::StartNested(Routine routine) {
  // Set only while a routine is being resumed; the nested routine gets the same owner and so stops
  // along with it.
  Component* owner = mRoutineOwner;
  if (!owner) return 0;
  return StartRoutine(*owner, std::move(routine));
}

bool World::ResumeRoutine(size_t index) {
  detail::RoutineContext*& context = detail::RoutineContext::Current();
  // Resumes can nest, when a routine starts another, so context and owner are saved here and put
  // back afterwards.
  detail::RoutineContext* previousContext = context;
  Component* previousOwner = mRoutineOwner;
  context = this;
  mRoutineOwner = mRoutines[index].owner;
  Routine::Handle handle = mRoutines[index].handle;
  const RoutineHandle id = mRoutines[index].id;
  // While this is above zero no coroutine frame is destroyed, not even that of a routine that
  // stops itself.
  ++mResumeDepth;
  handle.resume();
  --mResumeDepth;
  context = previousContext;
  mRoutineOwner = previousOwner;

  // The vector may have grown (nested routines): find the entry again.
  auto it = std::find_if(mRoutines.begin(), mRoutines.end(), [&](const RunningRoutine& r) { return r.id == id; });
  if (it == mRoutines.end()) return false;
  if (handle.done()) {
    if (auto error = handle.promise().error) {
      // The stored exception can be read only by throwing it again; a standard one ends up in the
      // log and the other routines go on.
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Log::Error(std::string("Routine of ") + it->owner->gameObject().name() + " failed: " + e.what());
      }
    }
    it->finished = true;
  }
  // Also false when the routine was stopped during this run without reaching its end.
  return !it->finished;
}

bool World::IsRoutineRunning(RoutineHandle id) const {
  return std::any_of(mRoutines.begin(), mRoutines.end(),
                     [&](const RunningRoutine& r) { return r.id == id && !r.finished; });
}

int World::runningRoutineCount() const {
  return static_cast<int>(std::count_if(mRoutines.begin(), mRoutines.end(),
                                        [](const RunningRoutine& r) { return !r.finished; }));
}

void World::StopRoutine(RoutineHandle id) {
  for (auto& r : mRoutines)
    if (r.id == id) r.finished = true;
  // Inside a routine the entry is only marked; the frame is freed by a later
  // EraseFinishedRoutines.
  if (mResumeDepth == 0) EraseFinishedRoutines();
}

void World::StopRoutinesOf(const Component& owner) {
  bool any = false;
  for (auto& r : mRoutines)
    if (r.owner == &owner && !r.finished) r.finished = any = true;
  if (any && mResumeDepth == 0) EraseFinishedRoutines();
}

void World::EraseFinishedRoutines() {
  // A coroutine frame is destroyed only while no routine is running, so a
  // routine that stops itself is never destroyed under its own feet.
  if (mResumeDepth > 0) return;
  // Frames are destroyed after the list is in order again, since destroying one runs the
  // destructors of its local variables.
  std::vector<Routine::Handle> dead;
  std::erase_if(mRoutines, [&](const RunningRoutine& r) {
    if (r.finished) dead.push_back(r.handle);
    return r.finished;
  });
  for (auto h : dead) h.destroy();
}

void World::RunRoutines() {
  const size_t count = mRoutines.size();  // routines started now wait for the next frame
  // Ids rather than indexes, because resuming one routine may add entries or stop others.
  std::vector<RoutineHandle> ids;
  ids.reserve(count);
  for (size_t i = 0; i < count; ++i) ids.push_back(mRoutines[i].id);
  for (RoutineHandle id : ids) {
    auto it = std::find_if(mRoutines.begin(), mRoutines.end(), [&](const RunningRoutine& r) { return r.id == id; });
    if (it == mRoutines.end() || it->finished) continue;
    Routine::Handle handle = it->handle;  // a condition may start routines and move the entries
    const RoutineWait& wait = handle.promise().wait;
    bool ready = false;
    switch (wait.kind) {
      case RoutineWait::Kind::None: ready = true; break;
      // Strictly later: with afterFrame 10 it goes on at frame 11 at the earliest.
      case RoutineWait::Kind::NextFrame: ready = mTime.frameCount > wait.afterFrame; break;
      // Scaled time, so a time scale of 0 holds the routine; the real-time wait below runs on.
      case RoutineWait::Kind::GameTime: ready = mTime.time >= wait.untilTime; break;
      case RoutineWait::Kind::RealTime: ready = mTime.unscaledTime >= wait.untilTime; break;
      case RoutineWait::Kind::Condition: ready = !wait.condition || wait.condition(); break;
      // A child that was stopped counts as ended too, so the waiting routine does not hang.
      case RoutineWait::Kind::Child: ready = !IsRoutineRunning(wait.child); break;
    }
    if (!ready) continue;
    // Looked up again because the condition may have started or stopped routines.
    it = std::find_if(mRoutines.begin(), mRoutines.end(), [&](const RunningRoutine& r) { return r.id == id; });
    if (it != mRoutines.end() && !it->finished) ResumeRoutine(static_cast<size_t>(it - mRoutines.begin()));
  }
  EraseFinishedRoutines();
}

}  // namespace engine
