/*
 * Each function pairs a getter and a setter for one Transform property, hands them to DOTween and
 * returns the tween for more chaining. The lambdas hold the transform by reference, so it must
 * outlive the tween; the link to its game object, set on every tween here, ends the tween when
 * that object goes. The transform's address is the target, which DOKill and DOComplete search by.
 * The value tweens read their start through the getter when they start, not when they are made
 * here.
 */
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// SetTarget and SetLink return a plain Tween&, so they are separate statements and the Tweener
// itself is returned; callers can still chain SetSnapping.
template <class T>
Tweener<T>& OnTransform(Transform& transform, Tweener<T>& tween, bool snapping = false) {
  tween.SetSnapping(snapping);
  tween.SetTarget(&transform);
  tween.SetLink(transform.gameObject());
  return tween;
}

}  // namespace

// Writes all three axes on every update. If DOMoveX runs on the same transform, the one that
// advances later in the frame decides x.
Tweener<Vector3>& DOMove(Transform& transform, Vector3 endPosition, float durationSeconds, bool snapping) {
  return OnTransform(transform,
                     DOTween::To([&transform] { return transform.position(); },
                                 [&transform](Vector3 p) { transform.SetPosition(p); }, endPosition, durationSeconds),
                     snapping);
}

Tweener<float>& DOMoveX(Transform& transform, float endX, float durationSeconds, bool snapping) {
  return OnTransform(transform,
                     DOTween::To([&transform] { return transform.position().x; },
                                 [&transform](float x) {
                                   // The position is read afresh for each write, so only x
                                   // changes. At (3, 5, 0) a value of 4 writes (4, 5, 0), and a y
                                   // set by something else in between is kept.
                                   Vector3 p = transform.position();
                                   p.x = x;
                                   transform.SetPosition(p);
                                 },
                                 endX, durationSeconds),
                     snapping);
}

Tweener<float>& DOMoveY(Transform& transform, float endY, float durationSeconds, bool snapping) {
  return OnTransform(transform,
                     DOTween::To([&transform] { return transform.position().y; },
                                 [&transform](float y) {
                                   // Because p is read here and not when the tween was made, an x
                                   // just written by a DOMoveX survives, and the two can run side
                                   // by side.
                                   Vector3 p = transform.position();
                                   p.y = y;
                                   transform.SetPosition(p);
                                 },
                                 endY, durationSeconds),
                     snapping);
}

// The end value is in local coordinates, unlike the one DOMove takes.
Tweener<Vector3>& DOLocalMove(Transform& transform, Vector3 endLocalPosition, float durationSeconds, bool snapping) {
  return OnTransform(
      transform,
      DOTween::To([&transform] { return transform.localPosition(); },
                  [&transform](Vector3 p) { transform.SetLocalPosition(p); }, endLocalPosition, durationSeconds),
      snapping);
}

namespace {
// One axis of the local position: 0 x, 1 y, 2 z.
Tweener<float>& LocalAxisMove(Transform& transform, int axis, float end, float durationSeconds, bool snapping) {
  // Returns a reference into the vector it is given, so one lambda serves both reading and
  // writing. The explicit float& matters: without it a copy would come back and could not be
  // assigned through. Any axis other than 0 or 1 picks z.
  auto component = [axis](Vector3& v) -> float& { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
  // The axis picker is captured by copy because the tween calls these lambdas after this function
  // has returned.
  return OnTransform(transform,
                     DOTween::To(
                         [&transform, component] {
                           Vector3 p = transform.localPosition();
                           return component(p);
                         },
                         [&transform, component](float value) {
                           Vector3 p = transform.localPosition();
                           component(p) = value;
                           transform.SetLocalPosition(p);
                         },
                         end, durationSeconds),
                     snapping);
}
}  // namespace

Tweener<float>& DOLocalMoveX(Transform& transform, float endX, float durationSeconds, bool snapping) {
  return LocalAxisMove(transform, 0, endX, durationSeconds, snapping);
}
Tweener<float>& DOLocalMoveY(Transform& transform, float endY, float durationSeconds, bool snapping) {
  return LocalAxisMove(transform, 1, endY, durationSeconds, snapping);
}
Tweener<float>& DOLocalMoveZ(Transform& transform, float endZ, float durationSeconds, bool snapping) {
  return LocalAxisMove(transform, 2, endZ, durationSeconds, snapping);
}

// Snapping is left at its default of false: with rounding, a scale going from 1 to 1.2 would stay
// at 1 the whole way.
Tweener<Vector3>& DOScale(Transform& transform, Vector3 endScale, float durationSeconds) {
  return OnTransform(transform,
                     DOTween::To([&transform] { return transform.localScale(); },
                                 [&transform](Vector3 s) { transform.SetLocalScale(s); }, endScale, durationSeconds));
}

Tweener<Vector3>& DOScale(Transform& transform, float endUniformScale, float durationSeconds) {
  return DOScale(transform, Vector3{endUniformScale, endUniformScale, endUniformScale}, durationSeconds);
}

Tweener<float>& DOScaleX(Transform& transform, float endX, float durationSeconds) {
  return OnTransform(transform, DOTween::To([&transform] { return transform.localScale().x; },
                                            [&transform](float x) {
                                              Vector3 s = transform.localScale();
                                              s.x = x;
                                              transform.SetLocalScale(s);
                                            },
                                            endX, durationSeconds));
}

Tweener<float>& DOScaleY(Transform& transform, float endY, float durationSeconds) {
  return OnTransform(transform, DOTween::To([&transform] { return transform.localScale().y; },
                                            [&transform](float y) {
                                              // Keeps the other axes as they are now: a scale of
                                              // (-1, 1, 1) driven to y 2 ends at (-1, 2, 1), still
                                              // mirrored in x.
                                              Vector3 s = transform.localScale();
                                              s.y = y;
                                              transform.SetLocalScale(s);
                                            },
                                            endY, durationSeconds));
}

// The angle is tweened as a plain number with no wrapping. From 350 to 10 the change is -340, the
// long way round; a relative end of 20 goes from 350 to 370 instead.
Tweener<float>& DOLocalRotate(Transform& transform, float endDegrees, float durationSeconds) {
  return OnTransform(
      transform, DOTween::To([&transform] { return transform.localRotation(); },
                             [&transform](float d) { transform.SetLocalRotation(d); }, endDegrees, durationSeconds));
}

ShakeTweener& DOShakePosition(Transform& transform, float durationSeconds, float strength, int vibrato,
                              float randomness, bool snapping, bool fadeOut) {
  // A single strength applies to x and y only, with 0 for z: 0.5 becomes (0.5, 0.5, 0).
  return DOShakePosition(transform, durationSeconds, Vector3{strength, strength, 0}, vibrato, randomness, snapping,
                         fadeOut);
}

ShakeTweener& DOShakePosition(Transform& transform, float durationSeconds, Vector3 strength, int vibrato,
                              float randomness, bool snapping, bool fadeOut) {
  ShakeSettings settings;
  settings.strength = strength;
  settings.vibrato = vibrato;
  settings.randomness = randomness;
  settings.snapping = snapping;
  settings.fadeOut = fadeOut;
  auto& tween = DOTween::Shake([&transform] { return transform.position(); },
                               [&transform](Vector3 p) { transform.SetPosition(p); }, durationSeconds, settings);
  // Target and link are set here because OnTransform would return a Tweener, not the ShakeTweener
  // callers chain on. Snapping has already gone in with the settings.
  tween.SetTarget(&transform);
  tween.SetLink(transform.gameObject());
  return tween;
}

// Matching is by address, so this must be the same Transform the tween was made with, not an equal
// copy.
int DOKill(const Transform& transform, bool complete) { return DOTween::Kill(&transform, complete); }
int DOComplete(const Transform& transform) { return DOTween::Complete(&transform); }

}  // namespace engine
