#pragma once
// A tween made of tweens and callbacks placed on one timeline. The
// sequence owns what it holds: a tween added to it leaves the manager and
// is driven only through the sequence (its own Kill/Complete are ignored).
//
// Placement, in seconds from the sequence's start:
//   Append     after everything so far
//   Join       at the same time as the last one appended or inserted
//   Insert     at a given time
//   Prepend    before everything (everything else moves later)
// A nested tween's delay moves it later on the timeline; a nested tween
// cannot loop forever (it plays once, with a warning). The sequence has its
// own ease (default Linear, over the whole timeline), loops, delay and
// callbacks. It can be built until it first updates.
//
// Loops: Restart rewinds every nested tween to its start values (in reverse
// order) before the next loop; Yoyo plays the timeline backwards on every
// other loop; Incremental counts as Restart for a sequence.

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Scene;

class Sequence : public Tween {
 public:
  explicit Sequence(TweenManager& manager);

  Sequence& Append(Tween& tween);
  Sequence& Join(Tween& tween);
  Sequence& Insert(float atSeconds, Tween& tween);
  Sequence& Prepend(Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float atSeconds, Callback callback);
  Sequence& PrependCallback(Callback callback);

  int nestedTweenCount() const { return static_cast<int>(mTweens.size()); }

  bool References(const void* target) const override;
  bool IsLinkedTo(const GameObject* object) const override;
  bool HasDyingLink() const override;

 protected:
  void Startup() override;
  void ApplyAt(float position) override;
  void BeginLoop(int loopIndex) override;
  void ApplyStart() override { RewindNested(); }
  void MarkKilledQuietly() override;

 private:
  friend class TweenManager;

  struct Placed {
    std::unique_ptr<Tween> tween;
    float start;  // seconds into the sequence
    float end;    // start + the tween's duration with its loops
  };
  struct TimedCallback {
    float at;  // seconds into the sequence
    Callback call;
  };

  bool CanBuild(const char* what) const;
  bool Place(float atSeconds, Tween& tween);
  void ShiftEverything(float seconds);
  void RewindNested();
  // Kept across a scene load when linked to a kept object, or when every
  // nested tween is.
  bool KeptAcrossLoads(const Scene& persistent) const;

  std::vector<Placed> mTweens;
  std::vector<TimedCallback> mCallbacks;
  float mLastInsertSeconds = 0;
  float mLastPosition = -1;  // eased position shown last in this loop; -1 before the first
};

}  // namespace engine
