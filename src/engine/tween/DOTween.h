#pragma once
// The tweening entry points of the game's code, named as the game was
// written against them: DOTween::To for any value through a getter and a
// setter, DOTween::Sequence, and kills by target. All of them act on the
// current engine's TweenManager.
//   DOTween::To([&] { return mVolume; }, [&](float v) { mVolume = v; }, 0.0f, 2.0f);

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTweener.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace engine {

class DOTween {
 public:
  static TweenManager& Manager() { return Engine::Current().System<TweenManager>(); }

  // A tween of a float, Vector2, Vector3 or Color from what `getter` gives
  // when it starts to `endValue`, over `durationSeconds`.
  template <class Getter, class Setter, class T>
  static Tweener<T>& To(Getter getter, Setter setter, T endValue, float durationSeconds) {
    static_assert(std::is_invocable_r_v<T, Getter>, "the getter must return the tweened type");
    static_assert(std::is_invocable_v<Setter, T>, "the setter must take the tweened type");
    return Manager().Create<Tweener<T>>(typename Tweener<T>::Getter(std::move(getter)),
                                        typename Tweener<T>::Setter(std::move(setter)), endValue, durationSeconds);
  }

  // A shake of a Vector3 value around where it is when the shake starts.
  static ShakeTweener& Shake(ShakeTweener::Getter getter, ShakeTweener::Setter setter, float durationSeconds,
                             const ShakeSettings& settings = {}) {
    return Manager().Create<ShakeTweener>(std::move(getter), std::move(setter), durationSeconds, settings);
  }

  static engine::Sequence& Sequence() { return Manager().Create<engine::Sequence>(); }

  static int Kill(const void* target, bool complete = false) { return Manager().KillTweensOf(target, complete); }
  static int Complete(const void* target) { return Manager().CompleteTweensOf(target); }
  static int Pause(const void* target) { return Manager().PauseTweensOf(target); }
  static int Play(const void* target) { return Manager().PlayTweensOf(target); }
  static int KillAll(bool complete = false) { return Manager().KillAll(complete); }
  static bool IsTweening(const void* target) { return Manager().IsTweening(target); }
};

}  // namespace engine
