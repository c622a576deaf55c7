#pragma once
// The shortcut tweens of scene objects, as the game's code calls them:
//   DOScale(transform(), 2.0f, 1.0f).SetEase(Ease::InOutElastic);
//   DOAnchorPos(panelRect, {-40, 0}, 1.0f);
//   DOShakePosition(panel.transform(), 2.0f, 30.0f);
// Each one is a Tweener (or a ShakeTweener) over the matching property,
// targets the transform / rect transform / colour target it animates (so
// DOKill(that) stops it) and is linked to its scene object (so it dies
// quietly with it). Durations in seconds; positions in world units, anchored
// positions in pixels; rotations in degrees about z.

#include <concepts>
#include <type_traits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/tween/DOTween.h"

namespace engine {

// Anything with a colour: the sprite renderer, UI image and text, a ColorTarget.
template <class T>
concept HasTweenableColor = requires(T& t, Color c) {
  { t.color() } -> std::convertible_to<Color>;
  t.SetColor(c);
};
// Anything with an anchored position in pixels: the UI's rect transform.
template <class T>
concept HasAnchoredPosition = requires(T& t, Vector2 p) {
  { t.anchoredPosition() } -> std::convertible_to<Vector2>;
  t.SetAnchoredPosition(p);
};

namespace tweenlink {
// Links a tween to the object of whatever it animates, when that is a component.
template <class T>
Tween& LinkToOwner(Tween& tween, T& animated) {
  tween.SetTarget(&animated);
  if constexpr (std::is_base_of_v<Component, T>) {
    tween.SetLink(animated.gameObject(), &animated);
  } else if constexpr (std::is_polymorphic_v<T>) {
    if (auto* component = dynamic_cast<Component*>(&animated)) tween.SetLink(component->gameObject(), component);
  }
  return tween;
}
}  // namespace tweenlink

// ---- Transform ----
Tweener<Vector3>& DOMove(Transform& transform, Vector3 endPosition, float durationSeconds, bool snapping = false);
Tweener<float>& DOMoveX(Transform& transform, float endX, float durationSeconds, bool snapping = false);
Tweener<float>& DOMoveY(Transform& transform, float endY, float durationSeconds, bool snapping = false);
Tweener<Vector3>& DOLocalMove(Transform& transform, Vector3 endLocalPosition, float durationSeconds,
                              bool snapping = false);
Tweener<float>& DOLocalMoveX(Transform& transform, float endX, float durationSeconds, bool snapping = false);
Tweener<float>& DOLocalMoveY(Transform& transform, float endY, float durationSeconds, bool snapping = false);
Tweener<float>& DOLocalMoveZ(Transform& transform, float endZ, float durationSeconds, bool snapping = false);
Tweener<Vector3>& DOScale(Transform& transform, Vector3 endScale, float durationSeconds);
Tweener<Vector3>& DOScale(Transform& transform, float endUniformScale, float durationSeconds);
Tweener<float>& DOScaleX(Transform& transform, float endX, float durationSeconds);
Tweener<float>& DOScaleY(Transform& transform, float endY, float durationSeconds);
Tweener<float>& DOLocalRotate(Transform& transform, float endDegrees, float durationSeconds);
// Shakes the world position; strength in world units.
ShakeTweener& DOShakePosition(Transform& transform, float durationSeconds, float strength = 1, int vibrato = 10,
                              float randomness = 90, bool snapping = false, bool fadeOut = true);
ShakeTweener& DOShakePosition(Transform& transform, float durationSeconds, Vector3 strength, int vibrato = 10,
                              float randomness = 90, bool snapping = false, bool fadeOut = true);
int DOKill(const Transform& transform, bool complete = false);
int DOComplete(const Transform& transform);

// ---- Colour ----
template <HasTweenableColor T>
Tweener<Color>& DOColor(T& target, Color endColor, float durationSeconds) {
  auto& tween = DOTween::To([&target] { return Color(target.color()); }, [&target](Color c) { target.SetColor(c); },
                            endColor, durationSeconds);
  tweenlink::LinkToOwner(tween, target);
  return tween;
}
// Tweens the alpha only (0 transparent .. 1 opaque).
template <HasTweenableColor T>
Tweener<float>& DOFade(T& target, float endAlpha, float durationSeconds) {
  auto& tween = DOTween::To([&target] { return Color(target.color()).a; },
                            [&target](float a) {
                              Color c = target.color();
                              c.a = a;
                              target.SetColor(c);
                            },
                            endAlpha, durationSeconds);
  tweenlink::LinkToOwner(tween, target);
  return tween;
}

// ---- Anchored position (UI) ----
template <HasAnchoredPosition R>
Tweener<Vector2>& DOAnchorPos(R& rect, Vector2 endPixels, float durationSeconds, bool snapping = false) {
  auto& tween = DOTween::To([&rect] { return Vector2(rect.anchoredPosition()); },
                            [&rect](Vector2 p) { rect.SetAnchoredPosition(p); }, endPixels, durationSeconds);
  tween.SetSnapping(snapping);
  tweenlink::LinkToOwner(tween, rect);
  return tween;
}
template <HasAnchoredPosition R>
Tweener<float>& DOAnchorPosX(R& rect, float endX, float durationSeconds, bool snapping = false) {
  auto& tween = DOTween::To([&rect] { return Vector2(rect.anchoredPosition()).x; },
                            [&rect](float x) {
                              Vector2 p = rect.anchoredPosition();
                              p.x = x;
                              rect.SetAnchoredPosition(p);
                            },
                            endX, durationSeconds);
  tween.SetSnapping(snapping);
  tweenlink::LinkToOwner(tween, rect);
  return tween;
}
template <HasAnchoredPosition R>
Tweener<float>& DOAnchorPosY(R& rect, float endY, float durationSeconds, bool snapping = false) {
  auto& tween = DOTween::To([&rect] { return Vector2(rect.anchoredPosition()).y; },
                            [&rect](float y) {
                              Vector2 p = rect.anchoredPosition();
                              p.y = y;
                              rect.SetAnchoredPosition(p);
                            },
                            endY, durationSeconds);
  tween.SetSnapping(snapping);
  tweenlink::LinkToOwner(tween, rect);
  return tween;
}
// Shakes the anchored position; strength in pixels.
template <HasAnchoredPosition R>
ShakeTweener& DOShakeAnchorPos(R& rect, float durationSeconds, float strength = 100, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true) {
  ShakeSettings settings;
  settings.strength = {strength, strength, 0};
  settings.vibrato = vibrato;
  settings.randomness = randomness;
  settings.snapping = snapping;
  settings.fadeOut = fadeOut;
  auto& tween = DOTween::Shake([&rect] { return Vector3(Vector2(rect.anchoredPosition())); },
                               [&rect](Vector3 p) { rect.SetAnchoredPosition(Vector2(p)); }, durationSeconds, settings);
  tweenlink::LinkToOwner(tween, rect);
  return tween;
}

// Kills every tween whose target is `animated` (and the sequences holding one).
template <class T>
int DOKill(const T& animated, bool complete = false) {
  return DOTween::Kill(&animated, complete);
}

}  // namespace engine
