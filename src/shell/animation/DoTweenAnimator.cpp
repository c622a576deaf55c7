/*
 * Counts frame time and starts one animation run each time the interval has passed. Update puts
 * the object back at its start position if asked, and RunAnimation then builds the tweens for the
 * chosen type. The movement types go through MoveTo, which reads and writes the position through
 * LocalPosition and SetLocalPosition, so the same code serves UI elements and other objects.
 * Tweens play on after RunAnimation returns; only the timer decides when the next run begins.
 */
#include "shell/animation/DoTweenAnimator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

using engine::Vector3;

void DoTweenAnimator::Start() { mOriginalPosition = LocalPosition(); }

void DoTweenAnimator::Update() {
  timer += engine::Time::deltaTime();
  // A run never starts before the previous movement could have ended.
  repeat = std::max(repeat, _moveDuration);
  // With repeat 1 and _moveDuration 3, repeat has just become 3 and stays so. The test is strict,
  // and the time beyond the interval is dropped when the timer returns to zero, so runs drift by
  // up to a frame.
  if (timer > repeat) {
    // This must come before RunAnimation, because the two-way types take the position they find
    // there as the place to return to.
    if (_revertPosition) SetLocalPosition(mOriginalPosition);
    RunAnimation();
    timer = 0;
  }
}

void DoTweenAnimator::RunAnimation() {
  switch (_doTweenType) {
    case DoTweenType::MovementOneWay:
      MoveTo(MovementTarget(), _moveDuration);
      break;
    case DoTweenType::MovementTwoWay:
      StartCoroutine(MoveWithBothWays());
      break;
    case DoTweenType::MovementTwoWayWithSequence: {
      const Vector3 start = LocalPosition();
      engine::Sequence& sequence = engine::DOTween::Sequence();
      sequence.Append(MoveTo(MovementTarget(), _moveDuration));
      sequence.Append(MoveTo(start, _moveDuration));
      break;
    }
    case DoTweenType::MovementOneWayColorChange: {
      engine::Sequence& sequence = engine::DOTween::Sequence();
      sequence.Append(MoveTo(MovementTarget(), _moveDuration));
      AppendColorChange(sequence);
      break;
    }
    // The steps follow one another: with the default settings 1 s of movement, 0.5 s of scaling
    // and 1 s of colour, 2.5 s in all.
    case DoTweenType::MovementOneWayColorChangeAndScale: {
      engine::Sequence& sequence = engine::DOTween::Sequence();
      sequence.Append(MoveTo(MovementTarget(), _moveDuration));
      // An absolute scale, not a multiple of the current one.
      sequence.Append(engine::DOScale(transform(), _scaleMultiplier, _moveDuration * 0.5f).SetEase(_moveEase));
      AppendColorChange(sequence);
      break;
    }
    case DoTweenType::Entice: {
      // The scale is read before any tween changes it, so the second half can return to it. A
      // scale of 1 with multiplier 3 grows to 3 in half of _moveDuration and is back at 1 in the
      // other half.
      const Vector3 scale = transform().localScale();
      engine::Sequence& sequence = engine::DOTween::Sequence();
      sequence.Append(engine::DOScale(transform(), scale * _scaleMultiplier, _moveDuration * 0.5f).SetEase(_moveEase));
      sequence.Append(engine::DOScale(transform(), scale, _moveDuration * 0.5f).SetEase(_moveEase));
      break;
    }
    case DoTweenType::Stretch: {
      const float x = transform().localScale().x;
      engine::Sequence& sequence = engine::DOTween::Sequence();
      sequence.Append(engine::DOScaleX(transform(), x * _scaleMultiplier, _moveDuration * 0.5f).SetEase(_moveEase));
      sequence.Append(engine::DOScaleX(transform(), x, _moveDuration * 0.5f).SetEase(_moveEase));
      break;
    }
    case DoTweenType::Shake:
      // A UI element shakes its anchored position; anything else its place.
      if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        engine::DOShakeAnchorPos(*rect, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomnessDegrees, false,
                                 true);
      } else {
        engine::DOShakePosition(transform(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomnessDegrees,
                                false, true);
      }
      break;
  }
}

Vector3 DoTweenAnimator::MovementTarget() {
  if (_targetLocation == Vector3{0, 0, 0}) _targetLocation = LocalPosition();
  return _targetLocation;
}

engine::Routine DoTweenAnimator::MoveWithBothWays() {
  engine::Log::Info("MoveWithBothWays:AllocMem");
  // Taken before the first tween moves the object; read after the wait, it would give the far end
  // instead.
  const Vector3 start = LocalPosition();
  MoveTo(MovementTarget(), _moveDuration);
  // A plain value awaited (GCC 12 mishandles class temporaries in co_await).
  const engine::WaitForSeconds untilThere{_moveDuration};
  co_await untilThere;
  MoveTo(start, _moveDuration);
}

engine::Tween& DoTweenAnimator::MoveTo(Vector3 localEnd, float durationSeconds) {
  // Both lambdas hold this animator's pointer, so the tween must not outlive it; the link below
  // ensures that.
  engine::Tween& tween =
      engine::DOTween::To([this] { return LocalPosition(); }, [this](Vector3 position) { SetLocalPosition(position); },
                          localEnd, durationSeconds);
  // Killed with the transform's tweens, and quietly with this animator.
  tween.SetTarget(&transform());
  tween.SetLink(gameObject(), this);
  tween.SetEase(_moveEase);
  return tween;
}

void DoTweenAnimator::AppendColorChange(engine::Sequence& sequence) {
  engine::ColorTarget* target = FindColorTarget();
  if (!target) {
    // Runs repeat for as long as the object is active, so the flag keeps this to one warning per
    // animator. The sequence still plays its other steps.
    if (!mWarnedNoColour) engine::Log::Warning("DoTweenAnimator: " + gameObject().name() + " has no colour to change");
    mWarnedNoColour = true;
    return;
  }
  sequence.Append(engine::DOColor(*target, _targetColor, _colorChangeDuration).SetEase(_moveEase));
}

engine::ColorTarget* DoTweenAnimator::FindColorTarget() {
  // The first live component that is also a ColorTarget wins, so component order decides when
  // there are several.
  for (const auto& component : gameObject().components())
    if (auto* target = dynamic_cast<engine::ColorTarget*>(component.get()); target && !component->IsDestroyed())
      return target;
  return nullptr;
}

Vector3 DoTweenAnimator::LocalPosition() const {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    const engine::Vector2 anchored = rect->anchoredPosition();
    return {anchored.x, anchored.y, transform().localPosition().z};
  }
  return transform().localPosition();
}

void DoTweenAnimator::SetLocalPosition(Vector3 position) {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({position.x, position.y});
    // Read after the anchored position is set, so that only z is replaced and x and y keep what
    // the layout gave them.
    Vector3 local = transform().localPosition();
    local.z = position.z;
    transform().SetLocalPosition(local);
    return;
  }
  transform().SetLocalPosition(position);
}
