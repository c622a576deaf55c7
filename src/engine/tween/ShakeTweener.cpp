/*
 * Precomputes a random path of offsets in the constructor and later interpolates along it.
 * mStepEnds and mOffsets run in parallel, one entry per step. Startup reads the base value, and
 * ApplyAt finds the step for a position and writes base plus offset through Set. As the path is
 * fixed at construction, loops and restarts repeat the same shake.
 */
#include "engine/tween/ShakeTweener.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Random.h"
#include "engine/tween/TweenValue.h"

namespace engine {

ShakeTweener::ShakeTweener(TweenManager& manager, Getter getter, Setter setter, float durationSeconds,
                           const ShakeSettings& settings)
    : Tween(manager, durationSeconds, Ease::OutQuad),
      mGetter(std::move(getter)),
      mSetter(std::move(setter)),
      mSnapping(settings.snapping) {
  const float seconds = duration();
  // At least two steps, because the last one always returns to zero and would leave no movement on
  // its own.
  const int steps = std::max(2, static_cast<int>(static_cast<float>(settings.vibrato) * seconds));

  // Step lengths: equal, or growing towards the end when fading out, scaled
  // to fill the duration.
  std::vector<float> lengths(static_cast<size_t>(steps));
  float sum = 0;
  for (int i = 0; i < steps; ++i) {
    const float share = static_cast<float>(i + 1) / static_cast<float>(steps);
    lengths[static_cast<size_t>(i)] = settings.fadeOut ? seconds * share : seconds / static_cast<float>(steps);
    sum += lengths[static_cast<size_t>(i)];
  }
  // For 1 s in 4 fading steps the raw lengths 0.25, 0.5, 0.75 and 1 sum to 2.5 and scale to 0.1,
  // 0.2, 0.3 and 0.4. The sum is 0 for a zero-length shake.
  float end = 0;
  for (float length : lengths) {
    end += sum > 0 ? length * seconds / sum : 0;
    mStepEnds.push_back(end);
  }
  if (!mStepEnds.empty()) mStepEnds.back() = seconds;

  // Offsets: each roughly opposite the previous one, shrinking when fading out.
  const float randomness = Clamp(settings.randomness, 0, 180);
  float angleDegrees = Random::Range(0.0f, 360.0f);
  float magnitude = 1;
  const float fadePerStep = 1.0f / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    if (i == steps - 1) {
      mOffsets.push_back({0, 0, 0});
      break;
    }
    if (i > 0) angleDegrees = angleDegrees - 180 + Random::Range(-randomness, randomness);
    const float radians = angleDegrees * kDegToRad;
    mOffsets.push_back(
        {std::cos(radians) * magnitude * settings.strength.x, std::sin(radians) * magnitude * settings.strength.y, 0});
    // With 4 steps the magnitudes are 1, 0.75 and 0.5, then the zero offset.
    if (settings.fadeOut) magnitude -= fadePerStep;
  }
}

void ShakeTweener::ApplyAt(float position) {
  if (position >= duration() || mOffsets.empty()) {
    Set(mStart);
    return;
  }
  if (position <= 0) {
    Set(mStart);
    return;
  }
  // A position exactly on a step's end belongs to the next step. With ends 0.1, 0.3, 0.6 and 1,
  // position 0.2 falls in index 1, halfway through, which OutQuad eases to 0.75.
  const auto step =
      static_cast<size_t>(std::upper_bound(mStepEnds.begin(), mStepEnds.end(), position) - mStepEnds.begin());
  const size_t index = std::min(step, mOffsets.size() - 1);
  const float stepStart = index == 0 ? 0 : mStepEnds[index - 1];
  const float stepLength = mStepEnds[index] - stepStart;
  const float fraction = stepLength > 0 ? (position - stepStart) / stepLength : 1;
  const float eased = EvaluateEase(ease(), fraction, easeOvershootOrAmplitude(), easePeriod());
  const Vector3 from = index == 0 ? Vector3{} : mOffsets[index - 1];
  Set(mStart + from + (mOffsets[index] - from) * eased);
}

// Snaps the final value, base included, and not just the offset.
void ShakeTweener::Set(Vector3 value) const { mSetter(mSnapping ? tweenvalue::Snap(value) : value); }

}  // namespace engine
