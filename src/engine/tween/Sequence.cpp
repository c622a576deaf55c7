/*
 * Builds a timeline of owned tweens and timed callbacks, then drives them from one position. The
 * building methods fill two lists and extend the duration; Startup sorts the lists, and ApplyAt
 * relies on that order. Time arrives through the base class, which handles delay and loops, calls
 * ApplyAt with a position inside the loop and calls BeginLoop between loops. mLastPosition links
 * successive calls: it tells which callbacks are due and whether the timeline moves forwards or
 * backwards.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence::Sequence(TweenManager& manager) : Tween(manager, 0, Ease::Linear) {}

// Startup sorts the lists once, so anything added after the start could break the order ApplyAt
// depends on.
bool Sequence::CanBuild(const char* what) const {
  if (!hasStarted() && IsActive()) return true;
  Log::Warning(std::string("Sequence: ") + what + " ignored, the sequence has already started");
  return false;
}

// Takes ownership of the tween and records its span. The checks come before Adopt so that a
// refused tween stays with its manager. The result tells Prepend whether a new entry really is at
// the back of the list.
bool Sequence::Place(float atSeconds, Tween& tween) {
  if (!CanBuild("adding a tween")) return false;
  if (&tween == this || tween.IsNested() || !tween.IsActive() || tween.hasStarted()) {
    Log::Warning("Sequence: only a new, unstarted tween that is in no other sequence can be added");
    return false;
  }
  std::unique_ptr<Tween> owned = manager().Adopt(tween);
  if (!owned) {
    Log::Warning("Sequence: the tween belongs to another engine");
    return false;
  }
  // An endless tween reports a duration of -1, which would put its end before its start.
  if (tween.mLoops < 0) {
    Log::Warning("Sequence: a tween inside a sequence cannot loop forever; it plays once");
    tween.mLoops = 1;
  }
  // The delay becomes part of the start time and is then cleared so it is not waited for twice.
  // Placed at 2 s with a 0.5 s delay, a 1 s tween with 2 loops spans 2.5 to 4.5.
  const float start = std::max(0.0f, atSeconds) + tween.mDelay;
  tween.mDelay = 0;
  tween.mElapsedDelay = 0;
  tween.mAutoKill = false;
  tween.mParent = this;
  const float end = start + tween.Duration(true);
  // Join reuses this start, so a joined tween lines up with the delayed start and not with the
  // requested time.
  mLastInsertSeconds = start;
  mTweens.push_back({std::move(owned), start, end});
  if (end > duration()) SetDurationSeconds(end);
  return true;
}

Sequence& Sequence::Append(Tween& tween) {
  Place(duration(), tween);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  Place(mLastInsertSeconds, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween& tween) {
  Place(atSeconds, tween);
  return *this;
}

void Sequence::ShiftEverything(float seconds) {
  for (auto& placed : mTweens) {
    placed.start += seconds;
    placed.end += seconds;
  }
  for (auto& callback : mCallbacks) callback.at += seconds;
  SetDurationSeconds(duration() + seconds);
}

Sequence& Sequence::Prepend(Tween& tween) {
  if (!CanBuild("Prepend")) return *this;
  const float previousDuration = duration();
  // Place it at the end first (taking ownership and folding its delay), then
  // move it to the front and everything else after it.
  if (!Place(previousDuration, tween)) return *this;
  // Taken out of the list before the shift so that it does not move with the rest. With 3 s built
  // and a 1 s tween delayed by 0.5 s, Place gives 3.5 to 4.5, so length is 1.5 and the tween ends
  // up at 0.5 to 1.5.
  Placed placed = std::move(mTweens.back());
  mTweens.pop_back();
  const float length = placed.end - previousDuration;
  // Place has already extended the duration; without the reset ShiftEverything would add the same
  // length twice.
  SetDurationSeconds(previousDuration);
  ShiftEverything(length);
  placed.start -= previousDuration;
  placed.end -= previousDuration;
  mTweens.insert(mTweens.begin(), std::move(placed));
  mLastInsertSeconds = 0;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // The gap exists only as extra duration, which is where the next Append starts.
  if (CanBuild("AppendInterval") && seconds > 0) SetDurationSeconds(duration() + seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (CanBuild("PrependInterval") && seconds > 0) ShiftEverything(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) { return InsertCallback(duration(), std::move(callback)); }

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
  if (!CanBuild("InsertCallback")) return *this;
  const float at = std::max(0.0f, atSeconds);
  mCallbacks.push_back({at, std::move(callback)});
  if (at > duration()) SetDurationSeconds(at);
  return *this;
}

Sequence& Sequence::PrependCallback(Callback callback) {
  if (!CanBuild("PrependCallback")) return *this;
  // Nothing is shifted. Being first in the list, it runs before other callbacks at time 0, because
  // the sort is stable.
  mCallbacks.insert(mCallbacks.begin(), TimedCallback{0, std::move(callback)});
  return *this;
}

void Sequence::Startup() {
  // Timeline order; equal times keep the order they were added in.
  std::stable_sort(mTweens.begin(), mTweens.end(), [](const Placed& a, const Placed& b) { return a.start < b.start; });
  std::stable_sort(mCallbacks.begin(), mCallbacks.end(),
                   [](const TimedCallback& a, const TimedCallback& b) { return a.at < b.at; });
}

void Sequence::ApplyAt(float position) {
  const float length = duration();
  float p = position;
  // Only positions strictly inside are eased, so both ends are hit exactly even with a curve that
  // does not end at 1. With length 4 and InQuad, position 2 becomes 0.25 * 4 = 1.
  if (length > 0 && position > 0 && position < length)
    p = EvaluateEase(ease(), position / length, easeOvershootOrAmplitude(), easePeriod()) * length;

  if (p >= mLastPosition) {
    // Forwards: callbacks whose time is passed now, tweens reached so far.
    size_t nextCallback = 0;
    // Walks the sorted callbacks once per call and fires those after mLastPosition and up to p. It
    // runs before each tween is moved, so a callback at a tween's start time comes before that
    // tween's first update. False means a callback ended the sequence and ApplyAt must stop.
    auto fireCallbacksUpTo = [&](float limit) {
      for (; nextCallback < mCallbacks.size() && mCallbacks[nextCallback].at <= limit; ++nextCallback) {
        const TimedCallback& callback = mCallbacks[nextCallback];
        if (callback.at > mLastPosition && callback.at <= p) Fire(callback.call);
        if (!IsActive()) return false;
      }
      return true;
    };
    for (auto& placed : mTweens) {
      if (placed.start > p) break;
      if (!fireCallbacksUpTo(placed.start)) return;
      Tween& tween = *placed.tween;
      // Past its end: exactly its full length, not a difference of rounded times.
      const double local = p >= placed.end ? static_cast<double>(tween.mDuration) * tween.mLoops : p - placed.start;
      // The first call makes the nested tween start. As earlier tweens have been moved already,
      // one that follows another on the same value starts from where that one ended, even if a
      // single step passes both.
      if (!tween.IsComplete()) tween.GotoElapsed(local);
      if (!IsActive()) return;
    }
    if (!fireCallbacksUpTo(p)) return;
  } else {
    // Backwards (a yoyo loop): latest first, each back to where the timeline is.
    for (auto it = mTweens.rbegin(); it != mTweens.rend(); ++it) {
      Tween& tween = *it->tween;
      // A tween that was never reached has changed nothing, so there is nothing to undo.
      if (!tween.hasStarted()) continue;
      if (p < it->start) {
        // Rewinds once only: afterwards the tween is neither complete nor past 0, so it stops
        // writing over earlier tweens of the same value. IsComplete covers zero-length tweens,
        // whose elapsed time stays 0.
        if (tween.IsComplete() || tween.mElapsed > 0) tween.RewindToStart();
      } else {
        tween.GotoElapsed(p >= it->end ? static_cast<double>(tween.mDuration) * tween.mLoops : p - it->start);
      }
      if (!IsActive()) return;
    }
  }
  mLastPosition = p;
}

// A yoyo loop needs no rewind, since the backward pass already returns the tweens to their starts.
// Odd loops keep mLastPosition at the end, so ApplyAt takes its backward branch.
void Sequence::BeginLoop(int loopIndex) {
  if (loopType() == LoopType::Yoyo) {
    if (loopIndex % 2 == 0) mLastPosition = -1;  // a forward loop: callbacks at 0 run again
    return;
  }
  RewindNested();
}

// In reverse order, so that when several tweens drive one value the earliest start value is
// written last and stays.
void Sequence::RewindNested() {
  for (auto it = mTweens.rbegin(); it != mTweens.rend(); ++it) it->tween->RewindToStart();
  mLastPosition = -1;
}

// Nested tweens belong to the sequence and not to the manager, so the mark has to be passed on
// from here.
void Sequence::MarkKilledQuietly() {
  Tween::MarkKilledQuietly();
  for (auto& placed : mTweens) placed.tween->MarkKilledQuietly();
}

bool Sequence::References(const void* target) const {
  if (Tween::References(target)) return true;
  return std::any_of(mTweens.begin(), mTweens.end(), [&](const Placed& p) { return p.tween->References(target); });
}

bool Sequence::IsLinkedTo(const GameObject* object) const {
  if (Tween::IsLinkedTo(object)) return true;
  return std::any_of(mTweens.begin(), mTweens.end(), [&](const Placed& p) { return p.tween->IsLinkedTo(object); });
}

// One dying link among the nested tweens is enough for the whole sequence to report it.
bool Sequence::HasDyingLink() const {
  if (Tween::HasDyingLink()) return true;
  return std::any_of(mTweens.begin(), mTweens.end(), [](const Placed& p) { return p.tween->HasDyingLink(); });
}

// The sequence's own link decides alone if there is one. The empty case needs its own answer
// because all_of is true for an empty list. A nested sequence is asked in turn, as it may qualify
// through its own tweens.
bool Sequence::KeptAcrossLoads(const Scene& persistent) const {
  if (linkedObject()) return &linkedObject()->scene() == &persistent;
  if (mTweens.empty()) return false;
  return std::all_of(mTweens.begin(), mTweens.end(), [&](const Placed& p) {
    const GameObject* object = p.tween->linkedObject();
    if (auto* nested = dynamic_cast<const Sequence*>(p.tween.get())) return nested->KeptAcrossLoads(persistent);
    return object && &object->scene() == &persistent;
  });
}

}  // namespace engine
