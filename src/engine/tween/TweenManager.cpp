/*
 * Root tweens live in mTweens, those made during the advance loop wait in mAdded, and mById finds
 * a tween by id without owning it. AfterUpdate advances the tweens and AfterLateUpdate kills those
 * with a dying link; both end in Sweep, which frees killed tweens and takes in the waiting ones.
 * Killing only marks a tween, so the lists can be walked while tweens die.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenLink.h"

namespace engine {

TweenManager::~TweenManager() {
  // Set before the lists are cleared: from here on Forget leaves mById alone.
  mShuttingDown = true;
  mAdded.clear();
  mTweens.clear();
}

void TweenManager::Register(std::unique_ptr<Tween> tween) {
  tween->mId = mNextId++;
  // A tween made in Update is already in mTweens when Advance runs that frame; this stamp is what
  // makes Advance skip it.
  tween->mCreatedFrame = Engine::HasCurrent() ? Engine::Current().time().frameCount : 0;
  mById[tween->mId] = tween.get();
  (mAdvancing ? mAdded : mTweens).push_back(std::move(tween));
}

// Only ownership moves: the mById entry stays, so Find still reaches the tween by id. A tween in
// neither list gives nullptr.
std::unique_ptr<Tween> TweenManager::Adopt(Tween& tween) {
  for (auto* list : {&mTweens, &mAdded})
    for (auto& slot : *list)
      if (slot.get() == &tween) return std::move(slot);  // leaves an empty slot, swept later
  return nullptr;
}

void TweenManager::WatchObject(GameObject& object) {
  // One link per object is enough, since OnLinkedObjectGone looks for all tweens tied to that
  // object.
  if (object.IsDestroyed() || object.GetComponent<TweenLink>()) return;
  object.AddComponent<TweenLink>(*this).Watch(object);
}

void TweenManager::OnLinkedObjectGone(const GameObject* object) {
  for (auto* list : {&mTweens, &mAdded})
    for (auto& tween : *list)
      if (tween && tween->IsActive() && tween->IsLinkedTo(object)) tween->KillQuietly();
}

// ---- The frame --------------------------------------------------------------

void TweenManager::OnFrame(FramePhase phase) {
  if (phase == FramePhase::AfterUpdate) {
    const TimeState& time = Engine::Current().time();
    Advance(time.deltaTime, time.unscaledDeltaTime, time.frameCount);
  } else if (phase == FramePhase::AfterLateUpdate) {
    // Destruction takes effect right after this phase: the last moment the
    // dying objects and components can still be asked.
    KillDyingLinks();
    Sweep();
  }
}

void TweenManager::Advance(double scaledSeconds, double unscaledSeconds, long long frame) {
  // While this is set, Register adds to mAdded and Sweep returns at once, so mTweens neither grows
  // nor shrinks under the loop.
  mAdvancing = true;
  // Indexes: a callback may make tweens (they wait in mAdded) or hand one
  // to a sequence (its slot empties).
  for (size_t i = 0; i < mTweens.size(); ++i) {
    Tween* tween = mTweens[i].get();
    if (!tween || !tween->IsActive() || tween->mCreatedFrame == frame) continue;
    if (tween->HasDyingLink()) {
      tween->KillQuietly();  // its object goes at the end of this frame
      continue;
    }
    tween->Advance(tween->isUnscaled() ? unscaledSeconds : scaledSeconds);
  }
  // Must be cleared first, or Sweep would return without doing anything.
  mAdvancing = false;
  Sweep();
}

void TweenManager::KillDyingLinks() {
  for (auto& tween : mTweens)
    if (tween && tween->IsActive() && tween->HasDyingLink()) tween->KillQuietly();
}

void TweenManager::Sweep() {
  if (mAdvancing) return;
  // For example, mTweens of A, an empty slot and a killed B, with C in mAdded, becomes A, C. A
  // tween killed while waiting in mAdded is moved too and freed by the next sweep.
  std::erase_if(mTweens, [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); });
  for (auto& tween : mAdded)
    if (tween) mTweens.push_back(std::move(tween));
  mAdded.clear();
}

void TweenManager::OnSceneUnload() {
  const Scene& persistent = Engine::Current().world().persistentScene();
  for (auto* list : {&mTweens, &mAdded})
    for (auto& tween : *list) {
      if (!tween || !tween->IsActive()) continue;
      // A sequence answers for itself; a plain tween is kept only if its linked object is in the
      // persistent scene.
      const auto* sequence = dynamic_cast<const Sequence*>(tween.get());
      const bool kept = sequence ? sequence->KeptAcrossLoads(persistent)
                                 : tween->linkedObject() && &tween->linkedObject()->scene() == &persistent;
      if (!kept) tween->KillQuietly();
    }
}

// ---- Finds ------------------------------------------------------------------

template <class Visit>
int TweenManager::ForEachRoot(const void* target, Visit visit) {
  // Collected first: a callback run by `visit` may add or kill tweens.
  std::vector<std::uint64_t> ids;
  // A null target matches every root tween, which KillAll relies on. The calls that take a target
  // therefore return 0 on null before they get here.
  for (auto* list : {&mTweens, &mAdded})
    for (auto& tween : *list)
      if (tween && tween->IsActive() && (target == nullptr || tween->References(target))) ids.push_back(tween->mId);
  int count = 0;
  for (std::uint64_t id : ids) {
    // Looked up again because an earlier visit may have killed it. If visiting tween 4 kills tween
    // 5, 5 is skipped and the count is 1.
    Tween* tween = Find(id);
    if (!tween || !tween->IsActive()) continue;
    visit(*tween);
    ++count;
  }
  return count;
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
  if (!target) return 0;
  return ForEachRoot(target, [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::CompleteTweensOf(const void* target) {
  if (!target) return 0;
  return ForEachRoot(target, [](Tween& t) { t.Complete(); });
}

int TweenManager::PauseTweensOf(const void* target) {
  if (!target) return 0;
  return ForEachRoot(target, [](Tween& t) { t.Pause(); });
}

int TweenManager::PlayTweensOf(const void* target) {
  if (!target) return 0;
  return ForEachRoot(target, [](Tween& t) { t.Play(); });
}

int TweenManager::KillAll(bool complete) {
  return ForEachRoot(nullptr, [complete](Tween& t) { t.Kill(complete); });
}

bool TweenManager::IsTweening(const void* target) const {
  if (!target) return false;
  // Paused and completed tweens do not count, though KillTweensOf would still find them.
  for (const auto* list : {&mTweens, &mAdded})
    for (const auto& tween : *list)
      if (tween && tween->IsPlaying() && tween->References(target)) return true;
  return false;
}

int TweenManager::KillTweensOfObject(const GameObject& object) {
  int count = 0;
  for (auto* list : {&mTweens, &mAdded})
    for (auto& tween : *list)
      if (tween && tween->IsActive() && tween->IsLinkedTo(&object)) {
        tween->KillQuietly();
        ++count;
      }
  return count;
}

int TweenManager::activeTweenCount() const {
  int count = 0;
  for (const auto* list : {&mTweens, &mAdded})
    for (const auto& tween : *list)
      if (tween && tween->IsActive()) ++count;
  return count;
}

Tween* TweenManager::Find(std::uint64_t id) const {
  const auto it = mById.find(id);
  // A killed tween can stay in the map until it is freed, so being found is not enough.
  return it == mById.end() || !it->second->IsActive() ? nullptr : it->second;
}

}  // namespace engine
