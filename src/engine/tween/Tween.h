#pragma once
// One animation over time: the timing every tween and sequence shares
// (delay, loops, play state, callbacks) and the options set on it through
// chained calls, the way the game's code was written:
//   DOMove(transform, {1, 2, 0}, 0.5f).SetEase(Ease::OutElastic).SetLoops(2, LoopType::Yoyo);
//
// Tweens are owned by the engine's TweenManager (or by the sequence they
// were added to); game code keeps a reference only for chaining and holds
// a TweenHandle if it needs the tween later.
//
// Clock: seconds of game time (scaled), or of real time after SetUpdate(true).
// A tween starts on the frame after it is made; its start values are read
// when its delay has passed. Callbacks in one update come in this order:
// OnStart (once), OnUpdate, OnStepComplete (each loop completed), OnComplete;
// OnKill when it is killed (also after an automatic kill on completion).

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Component;
class GameObject;
class Sequence;
class TweenManager;

enum class LoopType {
  Restart,      // every loop runs from the start value again
  Yoyo,         // every other loop runs backwards
  Incremental,  // every loop starts where the previous one ended
};

class Tween {
 public:
  using Callback = std::function<void()>;

  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- Options (before the tween starts) ----
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshootOrAmplitude);
  Tween& SetEase(Ease ease, float overshootOrAmplitude, float period);
  Tween& SetDelay(float seconds);
  // loops: how many times it plays; -1 forever (not allowed inside a sequence).
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // true: runs on real time, untouched by the time scale (pause menus).
  Tween& SetUpdate(bool unscaledTime);
  // false: the tween stays after it completes, so it can be restarted.
  Tween& SetAutoKill(bool autoKill = true);
  // What DOKill(target) and the manager's finds by target match.
  Tween& SetTarget(const void* target);
  // The tween dies quietly with this object (and with this component, when given).
  Tween& SetLink(GameObject& object, const Component* component = nullptr);
  // Turns a tween to the end value into one from it back to the current value.
  virtual Tween& From();

  Tween& OnStart(Callback callback);
  Tween& OnUpdate(Callback callback);
  Tween& OnStepComplete(Callback callback);
  Tween& OnComplete(Callback callback);
  Tween& OnKill(Callback callback);

  // ---- Control ----
  // Kills the tween; with complete, first jumps to its end (OnComplete runs).
  void Kill(bool complete = false);
  // Jumps to the end: every loop done, end values set, OnComplete. A tween
  // that loops forever has no end and is left as it is.
  void Complete();
  void Pause();
  void Play();
  // Back to the start values and playing again (also after completion, if
  // it was not killed).
  void Restart(bool includeDelay = true);

  // ---- State ----
  bool IsActive() const { return !mKilled; }
  bool IsPlaying() const { return !mKilled && mPlaying && !mComplete; }
  bool IsComplete() const { return mComplete; }
  bool IsNested() const { return mParent != nullptr; }
  // Seconds of one loop, or of all loops (-1 when it loops forever); no delay.
  float Duration(bool includeLoops = true) const;
  // Seconds played, excluding the delay.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const { return mCompletedLoops; }
  int loops() const { return mLoops; }
  float delay() const { return mDelay; }
  Ease ease() const { return mEase; }
  bool isRelative() const { return mRelative; }
  bool isUnscaled() const { return mUnscaled; }
  bool autoKill() const { return mAutoKill; }
  const void* target() const { return mTarget; }
  const GameObject* linkedObject() const { return mLinkObject; }
  std::uint64_t id() const { return mId; }

  // True when this tween, or one nested in it, is tied to `object` or
  // targets `target`.
  virtual bool References(const void* target) const { return target && mTarget == target; }
  virtual bool IsLinkedTo(const GameObject* object) const { return object && mLinkObject == object; }
  // True when a component this tween (or a nested one) is linked to is
  // about to be destroyed.
  virtual bool HasDyingLink() const;

 protected:
  explicit Tween(TweenManager& manager, float durationSeconds, Ease defaultEase);

  // Reads the start values (once, after the delay).
  virtual void Startup() {}
  // Shows the state at `position` seconds into one loop, 0..Duration(false),
  // already turned around for the backward loops of a yoyo.
  virtual void ApplyAt(float position) = 0;
  // A loop has ended and another begins (`loopIndex` counts from 0).
  virtual void BeginLoop(int loopIndex) { (void)loopIndex; }
  // Shows the start values (Restart, and a sequence rewinding its loop).
  virtual void ApplyStart() { ApplyAt(0); }
  // Forgets what the loops changed, before ApplyStart (Restart).
  virtual void Rewind() {}
  // Killed without callbacks (its target is gone); nested tweens go too.
  virtual void MarkKilledQuietly() {
    mKilled = true;
    mPlaying = false;
  }

  TweenManager& manager() const { return mManager; }
  float duration() const { return mDuration; }
  LoopType loopType() const { return mLoopType; }
  void SetDurationSeconds(float seconds) { mDuration = seconds; }
  float easeOvershootOrAmplitude() const { return mEaseOvershoot; }
  float easePeriod() const { return mEasePeriod; }
  bool hasStarted() const { return mStarted; }
  // Options may change only until the tween first updates.
  bool IsLocked(const char* option) const;

 private:
  friend class TweenManager;
  friend class Sequence;
  friend class TweenHandle;

  // Advances by this frame's seconds (the manager, for root tweens).
  void Advance(double seconds);
  // Moves to `elapsed` seconds after the delay, loops included (forwards or
  // backwards), firing the callbacks on the way.
  void GotoElapsed(double elapsed);
  void EnsureStarted();
  // Back to loop 0, position 0, showing the start values if it has started.
  void RewindToStart();
  void ApplyLoopPosition(float position);
  void Fire(const Callback& callback) const;
  void KillQuietly() { MarkKilledQuietly(); }

  TweenManager& mManager;
  std::uint64_t mId = 0;
  long long mCreatedFrame = 0;
  Sequence* mParent = nullptr;

  float mDuration;
  float mDelay = 0;
  int mLoops = 1;
  LoopType mLoopType = LoopType::Restart;
  Ease mEase;
  float mEaseOvershoot = kDefaultEaseOvershootOrAmplitude;
  float mEasePeriod = kDefaultEasePeriod;
  bool mRelative = false;
  bool mUnscaled = false;
  bool mAutoKill = true;
  const void* mTarget = nullptr;
  const GameObject* mLinkObject = nullptr;
  const Component* mLinkComponent = nullptr;

  Callback mOnStart, mOnUpdate, mOnStepComplete, mOnComplete, mOnKill;

  // Play state.
  bool mPlaying = true;
  bool mStarted = false;
  bool mComplete = false;
  bool mKilled = false;
  bool mKillReported = false;
  double mElapsedDelay = 0;  // seconds of the delay already waited
  double mElapsed = 0;       // seconds after the delay, loops included
  int mCompletedLoops = 0;
};

}  // namespace engine
