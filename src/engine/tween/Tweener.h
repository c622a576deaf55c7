#pragma once
// A tween of one value reached through a getter and a setter: a float, a
// Vector2, a Vector3 or a Color. Every shortcut (DOMove, DOScale,
// DOAnchorPos, DOColor, DOFade …) is one of these over the matching
// property, so they all share the same options and the same end rule: when
// a loop ends, the setter receives exactly the end value (exactly the start
// value at the end of a backward yoyo loop), whatever the ease.

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

template <class T>
class Tweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  // Made by TweenManager / DOTween::To.
  Tweener(TweenManager& manager, Getter getter, Setter setter, T endValue, float durationSeconds)
      : Tween(manager, durationSeconds, Ease::OutQuad),
        mGetter(std::move(getter)),
        mSetter(std::move(setter)),
        mStart(endValue),
        mEnd(endValue) {}

  // Rounds every value set to whole units (pixels for UI moves).
  Tweener& SetSnapping(bool snapping = true) {
    mSnapping = snapping;
    return *this;
  }

  // Jumps now to the given end value (an offset from the current value if
  // SetRelative came first) and tweens back to the current value.
  Tween& From() override {
    if (IsLocked("From")) return *this;
    const T current = mGetter();
    mStart = isRelative() ? tweenvalue::Add(current, mEnd) : mEnd;
    mEnd = current;
    mIsFrom = true;
    Set(mStart);
    return *this;
  }

  // Meaningful once the tween has started.
  T startValue() const { return mStart; }
  T endValue() const { return mEnd; }

 protected:
  void Startup() override {
    if (!mIsFrom) {
      mStart = mGetter();
      if (isRelative()) mEnd = tweenvalue::Add(mStart, mEnd);
    }
    mChange = tweenvalue::Subtract(mEnd, mStart);
  }

  void ApplyAt(float position) override {
    T loopStart = mStart;
    T loopEnd = mEnd;
    if (loopType() == LoopType::Incremental && CompletedLoops() > 0) {
      const T offset = tweenvalue::Scale(mChange, static_cast<float>(CompletedLoops()));
      loopStart = tweenvalue::Add(mStart, offset);
      loopEnd = tweenvalue::Add(mEnd, offset);
    }
    if (position >= duration()) {
      Set(loopEnd);
    } else if (position <= 0) {
      Set(loopStart);
    } else {
      const float eased = EvaluateEase(ease(), position / duration(), easeOvershootOrAmplitude(), easePeriod());
      Set(tweenvalue::Add(loopStart, tweenvalue::Scale(mChange, eased)));
    }
  }

  void ApplyStart() override { Set(mStart); }

 private:
  void Set(T value) const { mSetter(mSnapping ? tweenvalue::Snap(value) : value); }

  Getter mGetter;
  Setter mSetter;
  T mStart;
  T mEnd;
  T mChange{};
  bool mSnapping = false;
  bool mIsFrom = false;
};

}  // namespace engine
