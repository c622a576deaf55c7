/*
 * Runs the life of a tween: options, delay, loops, callbacks and kill. Advance spends the delay
 * and passes the rest to GotoElapsed, which Complete and Sequence also call directly. GotoElapsed
 * works out loop and position, has the subclass write the value through ApplyAt, and only then
 * fires callbacks. Callbacks may kill or restart the tween, so the kill flag is checked again
 * after each point where outside code can run.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// A negative duration becomes 0, which GotoElapsed treats as a tween that finishes at once.
Tween::Tween(TweenManager& manager, float durationSeconds, Ease defaultEase)
    : mManager(manager), mDuration(durationSeconds > 0 ? durationSeconds : 0), mEase(defaultEase) {}

// The manager is held by reference and called here, so it must outlive its tweens.
Tween::~Tween() { mManager.Forget(mId); }

// True means the option must be refused; the warning is logged here, so callers just skip the
// change.
bool Tween::IsLocked(const char* option) const {
  if (!mStarted) return false;
  Log::Warning(std::string("Tween: ") + option + " ignored, the tween has already started");
  return true;
}

// ---- Options ----------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, kDefaultEaseOvershootOrAmplitude, kDefaultEasePeriod); }
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
  return SetEase(ease, overshootOrAmplitude, kDefaultEasePeriod);
}
// Unset keeps the current curve but still replaces both parameters. There is no lock check, so the
// ease can change while the tween runs.
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (ease != Ease::Unset) mEase = ease;
  mEaseOvershoot = overshootOrAmplitude;
  mEasePeriod = period;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (!IsLocked("SetDelay")) mDelay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  if (IsLocked("SetLoops")) return *this;
  // Every negative count becomes -1, meaning endless, and 0 becomes a single play.
  if (loops < 0) loops = -1;
  if (loops == 0) loops = 1;
  if (loops < 0 && mParent) {
    Log::Warning("Tween: a tween inside a sequence cannot loop forever; it plays once");
    loops = 1;
  }
  mLoops = loops;
  mLoopType = loopType;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (!IsLocked("SetRelative")) mRelative = relative;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  mUnscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  mAutoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  mTarget = target;
  return *this;
}

Tween& Tween::SetLink(GameObject& object, const Component* component) {
  mLinkObject = &object;
  mLinkComponent = component;
  mManager.WatchObject(object);
  return *this;
}

Tween& Tween::From() {
  Log::Warning("Tween: From() applies to value tweens only");
  return *this;
}

// Each event holds one callback; setting it again replaces the earlier one.
Tween& Tween::OnStart(Callback callback) {
  mOnStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
  mOnUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
  mOnStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(Callback callback) {
  mOnComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(Callback callback) {
  mOnKill = std::move(callback);
  return *this;
}

bool Tween::HasDyingLink() const {
  return (mLinkComponent && mLinkComponent->IsDestroyed()) || (mLinkObject && mLinkObject->IsDestroyed());
}

// ---- Control ----------------------------------------------------------------

void Tween::Kill(bool complete) {
  if (mKilled) return;
  if (mParent) {
    Log::Warning("Tween: a tween inside a sequence is controlled by its sequence; Kill ignored");
    return;
  }
  if (complete) Complete();
  // Completing an auto-killed tween already calls Kill from GotoElapsed, so OnKill would otherwise
  // run for a tween that is already dead.
  if (mKilled) return;  // OnComplete may have killed it already
  // Set before OnKill fires, so a Kill from inside the callback returns at once.
  mKilled = true;
  mPlaying = false;
  if (!mKillReported) {
    mKillReported = true;
    Fire(mOnKill);
  }
}

void Tween::Complete() {
  if (mKilled || mComplete) return;
  if (mParent) {
    Log::Warning("Tween: a tween inside a sequence is controlled by its sequence; Complete ignored");
    return;
  }
  if (mLoops < 0) return;  // no end to jump to
  mElapsedDelay = mDelay;
  // Runs the remaining loops with their callbacks, even when paused: 2 s with 3 loops goes to 6 s.
  GotoElapsed(static_cast<double>(mDuration) * mLoops);
}

void Tween::Pause() {
  if (!mKilled) mPlaying = false;
}

void Tween::Play() {
  if (!mKilled) mPlaying = true;
}

// The tween stays started, so neither Startup nor OnStart runs again and the original start value
// is used.
void Tween::Restart(bool includeDelay) {
  if (mKilled || mParent) return;
  mPlaying = true;
  if (includeDelay) mElapsedDelay = 0;
  RewindToStart();
}

// The -1 for an endless tween is a marker, not a length; check for it before doing sums.
float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return mDuration;
  return mLoops < 0 ? -1.0f : mDuration * static_cast<float>(mLoops);
}

// Without loops it is the time since the last finished loop: 5 s into 2 s loops gives 1. After
// completion it gives 0.
float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops) return static_cast<float>(mElapsed);
  return static_cast<float>(mElapsed - static_cast<double>(mDuration) * mCompletedLoops);
}

// ---- Time -------------------------------------------------------------------

void Tween::Advance(double seconds) {
  if (mKilled || !mPlaying || mComplete) return;
  if (mElapsedDelay < mDelay) {
    mElapsedDelay += seconds;
    if (mElapsedDelay < mDelay) return;
    // Time beyond the delay carries over: with a 0.5 s delay, 0.4 s already waited and a 0.3 s
    // step, the tween begins 0.2 s in.
    seconds = mElapsedDelay - mDelay;
    mElapsedDelay = mDelay;
  }
  GotoElapsed(mElapsed + seconds);
}

void Tween::EnsureStarted() {
  if (mStarted) return;
  // Set first, so that options changed from Startup or OnStart are already locked. The start value
  // is read before OnStart runs.
  mStarted = true;
  Startup();
  Fire(mOnStart);
}

void Tween::ApplyLoopPosition(float position) {
  // The direction comes from mCompletedLoops, so that must be current before this call. In an odd
  // yoyo loop of 2 s, position 0.5 is applied as 1.5.
  const bool backwards = mLoopType == LoopType::Yoyo && mCompletedLoops % 2 == 1;
  ApplyAt(backwards ? mDuration - position : position);
}

// Moves to an absolute time, loops included and delay excluded. With 1 s loops, going from 0.8 to
// 2.3 ends loops 0 and 1, begins 1 and 2, applies 0.3, then fires one OnUpdate and two
// OnStepComplete.
void Tween::GotoElapsed(double target) {
  EnsureStarted();
  if (mKilled) return;
  if (target < 0) target = 0;
  const double loopSeconds = mDuration;
  const bool forever = mLoops < 0;
  const double full = forever ? std::numeric_limits<double>::infinity() : loopSeconds * mLoops;

  // A zero duration is kept out because the loop number comes from a division by it.
  if (target < mElapsed && loopSeconds > 0) {
    // Backwards (a sequence playing a yoyo loop in reverse): no loop events.
    mComplete = false;
    int loops = static_cast<int>(std::floor(target / loopSeconds));
    // Rounding in the division must not yield a loop past the last one.
    if (!forever && loops >= mLoops) loops = mLoops - 1;
    mCompletedLoops = loops;
    mElapsed = target;
    ApplyLoopPosition(static_cast<float>(target - loopSeconds * loops));
    if (!mKilled) Fire(mOnUpdate);
    return;
  }

  const int previousLoops = mCompletedLoops;
  const bool wasComplete = mComplete;
  int newLoops;
  double position = 0;
  bool complete = false;
  if (loopSeconds <= 0) {
    // With no length to divide by, an endless tween moves on one loop per call, while a finite one
    // runs all its loops now.
    newLoops = forever ? previousLoops + 1 : mLoops;
    complete = !forever;
  } else if (!forever && target >= full) {
    newLoops = mLoops;
    complete = true;
  } else {
    newLoops = static_cast<int>(std::floor(target / loopSeconds));
    position = target - loopSeconds * newLoops;
  }
  if (wasComplete) return;

  // Every loop passed on the way ends at its end value before the next one begins.
  for (int loop = previousLoops; loop < newLoops; ++loop) {
    // Held at the loop being finished so that its end is applied in its own direction, then raised
    // before BeginLoop.
    mCompletedLoops = loop;
    ApplyLoopPosition(mDuration);
    if (mKilled) return;
    mCompletedLoops = loop + 1;
    // Skipped after the final loop; a restarting sequence would otherwise rewind and lose its end
    // state.
    if (!(complete && loop == newLoops - 1)) BeginLoop(loop + 1);
    if (mKilled) return;
  }
  mCompletedLoops = newLoops;
  mElapsed = complete ? full : target;
  if (!complete) ApplyLoopPosition(static_cast<float>(position));
  if (mKilled) return;
  if (complete) {
    // Set before the callbacks, so that a Restart from OnComplete clears it and is not
    // overwritten.
    mComplete = true;
    mPlaying = false;
  }

  Fire(mOnUpdate);
  // Stops as soon as one of the callbacks kills the tween.
  for (int i = previousLoops; i < newLoops && !mKilled; ++i) Fire(mOnStepComplete);
  if (!complete || mKilled) return;
  Fire(mOnComplete);
  // OnComplete may have restarted it: only a tween still complete dies.
  if (mComplete && mAutoKill && !mParent) Kill();
}

void Tween::RewindToStart() {
  mComplete = false;
  mElapsed = 0;
  mCompletedLoops = 0;
  // A tween that never started has read no start value, so there is nothing valid to write back.
  if (!mStarted) return;
  Rewind();
  ApplyStart();
}

// Exceptions derived from std::exception are logged and end here, so one failing callback does not
// interrupt the update of its tween or sequence.
void Tween::Fire(const Callback& callback) const {
  if (!callback) return;
  // A copy: the callback may replace itself while it runs.
  const Callback call = callback;
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error(std::string("Tween: a callback failed: ") + error.what());
  }
}

}  // namespace engine
