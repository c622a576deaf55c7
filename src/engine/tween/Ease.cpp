/*
 * Maps linear progress to eased progress by arithmetic alone; no state is kept between calls.
 * EvaluateEase picks a formula by curve, and the bounce, elastic and flash families share the
 * helpers in the unnamed namespace. The overshoot and period arguments matter only to the elastic,
 * back and flash families, which each read them differently. Sequence and ShakeTweener pass in a
 * fraction of their own length and scale the result back themselves.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPiF = 3.14159265358979323846f;

// Four parabolas of equal steepness: 7.5625 is 2.75 squared, so the first reaches 1 at x = 1/2.75.
// Each later branch re-centres x on the bottom of its own dip, at 0.75, 0.9375 and 0.984375. For x
// = 0.5 the second branch gives 7.5625 * 0.0455 * 0.0455 + 0.75, about 0.766.
float OutBounce(float x) {
  if (x < 1 / 2.75f) return 7.5625f * x * x;
  if (x < 2 / 2.75f) {
    x -= 1.5f / 2.75f;
    return 7.5625f * x * x + 0.75f;
  }
  if (x < 2.5f / 2.75f) {
    x -= 2.25f / 2.75f;
    return 7.5625f * x * x + 0.9375f;
  }
  x -= 2.625f / 2.75f;
  return 7.5625f * x * x + 0.984375f;
}
float InBounce(float x) { return 1 - OutBounce(1 - x); }

// Amplitude and phase shift of the elastic curves; an amplitude below 1
// would not reach the end value, so it counts as 1.
struct ElasticShape {
  float amplitude;
  float period;
  float shift;
};
// The shift makes amplitude * sin(-shift * 2 pi / period) equal -1, so the out curve starts at 1 -
// 1 = 0. At amplitude 1 that is a quarter period; above 1 it takes the arcsine, whose argument
// cannot exceed 1 because smaller amplitudes have already returned.
ElasticShape MakeElastic(float amplitude, float period, float defaultPeriod) {
  if (period == 0) period = defaultPeriod;
  if (amplitude < 1) return {1, period, period / 4};
  return {amplitude, period, period / kTwoPi * std::asin(1 / amplitude)};
}

// The flash curves: `flashes` back-and-forth steps, each shaped by `step`
// (0..1 in, 0..1 out); `period` weakens or strengthens later steps.
template <class StepShape>
float FlashCurve(float x, float flashes, float period, StepShape step) {
  // Keeps 1 / flashes finite and a step no longer than the whole tween.
  if (flashes < 1) flashes = 1;
  // Steps count from 1: odd ones go out, even ones come back. With 2 flashes, x = 0.75 is in step
  // 2, t becomes 0.25 - 0.5 = -0.25, and the step shape gets 0.25 / 0.5 = 0.5. At x = 0 the index
  // is 0, which counts as a way back that has just ended, so the shape gets 0.
  int stepIndex = static_cast<int>(std::ceil(x * flashes));
  const float stepDuration = 1 / flashes;
  float t = x - stepDuration * static_cast<float>(stepIndex - 1);
  const float dir = (stepIndex % 2 != 0) ? 1.0f : -1.0f;
  if (dir < 0) t -= stepDuration;
  float res = step((t * dir) / stepDuration);

  // Weighting: the previous step index for odd steps, so that the way back
  // is not clamped.
  const int wholeFlashes = static_cast<int>(flashes);
  if (dir > 0 && wholeFlashes % 2 == 0) {
    ++stepIndex;
  } else if (dir < 0 && wholeFlashes % 2 != 0) {
    ++stepIndex;
  }
  float easedRes = 0;
  float finalDecimals = 0;
  // A positive period shrinks the swing as steps pass: with 4 flashes and period 1 the first peak
  // is scaled by (4 - 2) / 4 = 0.5 and the second by 0. For an odd whole count finalDecimals
  // starts at 1, so the added term climbs to 1 as stepIndex reaches flashes.
  if (period > 0) {
    const float truncated = std::trunc(flashes);
    finalDecimals = flashes - truncated;
    if (std::fmod(truncated, 2.0f) > 0) finalDecimals = 1 - finalDecimals;
    finalDecimals = (finalDecimals * static_cast<float>(stepIndex)) / flashes;
    easedRes = (res * (flashes - static_cast<float>(stepIndex))) / flashes;
  } else if (period < 0) {
    period = -period;
    easedRes = (res * static_cast<float>(stepIndex)) / flashes;
  }
  res += (easedRes - res) * period + finalDecimals;
  // Only the upper side is capped.
  return res > 1 ? 1 : res;
}

// A named function because both InOutQuad and InOutFlash use it. For t = 0.75 the second half
// gives -0.5 * (0.5 * -1.5 - 1) = 0.875.
float InOutQuadStep(float t) {
  t *= 2;
  if (t < 1) return 0.5f * t * t;
  t -= 1;
  return -0.5f * (t * (t - 2) - 1);
}

}  // namespace

// The fraction is not clamped here, so callers keep it within 0..1; the circular curves would take
// the root of a negative number beyond 1.
float EvaluateEase(Ease ease, float x, float overshoot, float period) {
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return x;
    case Ease::InSine:
      return 1 - std::cos(x * kHalfPi);
    case Ease::OutSine:
      return std::sin(x * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPiF * x) - 1);
    case Ease::InQuad:
      return x * x;
    case Ease::OutQuad:
      return -x * (x - 2);
    case Ease::InOutQuad:
      return InOutQuadStep(x);
    case Ease::InCubic:
      return x * x * x;
    case Ease::OutCubic:
      // The out curves move the end of the tween to 0 and run the power from there: x = 0.5 gives
      // -0.125 + 1 = 0.875. Even powers need the sign flipped, as in OutQuart.
      x -= 1;
      return x * x * x + 1;
    case Ease::InOutCubic:
      x *= 2;
      if (x < 1) return 0.5f * x * x * x;
      x -= 2;
      return 0.5f * (x * x * x + 2);
    case Ease::InQuart:
      return x * x * x * x;
    case Ease::OutQuart:
      x -= 1;
      return -(x * x * x * x - 1);
    case Ease::InOutQuart:
      x *= 2;
      if (x < 1) return 0.5f * x * x * x * x;
      x -= 2;
      return -0.5f * (x * x * x * x - 2);
    case Ease::InQuint:
      return x * x * x * x * x;
    case Ease::OutQuint:
      x -= 1;
      return x * x * x * x * x + 1;
    case Ease::InOutQuint:
      x *= 2;
      if (x < 1) return 0.5f * x * x * x * x * x;
      x -= 2;
      return 0.5f * (x * x * x * x * x + 2);
    case Ease::InExpo:
      // The power alone would give 2^-10, about 0.001, at the start, so the end points of the
      // exponential and elastic curves are returned exactly.
      return x == 0 ? 0 : std::pow(2.0f, 10 * (x - 1));
    case Ease::OutExpo:
      return x == 1 ? 1 : 1 - std::pow(2.0f, -10 * x);
    case Ease::InOutExpo:
      if (x == 0) return 0;
      if (x == 1) return 1;
      x *= 2;
      if (x < 1) return 0.5f * std::pow(2.0f, 10 * (x - 1));
      return 0.5f * (2 - std::pow(2.0f, -10 * (x - 1)));
    case Ease::InCirc:
      return -(std::sqrt(1 - x * x) - 1);
    case Ease::OutCirc:
      x -= 1;
      return std::sqrt(1 - x * x);
    case Ease::InOutCirc:
      x *= 2;
      if (x < 1) return -0.5f * (std::sqrt(1 - x * x) - 1);
      x -= 2;
      return 0.5f * (std::sqrt(1 - x * x) + 1);
    case Ease::InElastic: {
      if (x == 0) return 0;
      if (x == 1) return 1;
      const ElasticShape e = MakeElastic(overshoot, period, 0.3f);
      x -= 1;
      return -(e.amplitude * std::pow(2.0f, 10 * x) * std::sin((x - e.shift) * kTwoPi / e.period));
    }
    case Ease::OutElastic: {
      if (x == 0) return 0;
      if (x == 1) return 1;
      const ElasticShape e = MakeElastic(overshoot, period, 0.3f);
      return e.amplitude * std::pow(2.0f, -10 * x) * std::sin((x - e.shift) * kTwoPi / e.period) + 1;
    }
    case Ease::InOutElastic: {
      if (x == 0) return 0;
      if (x == 1) return 1;
      const ElasticShape e = MakeElastic(overshoot, period, 0.3f * 1.5f);
      // Remaps to -1..1 so that the two halves meet at x = 0, where both formulas give 0.5.
      x = x * 2 - 1;
      if (x < 0) return -0.5f * (e.amplitude * std::pow(2.0f, 10 * x) * std::sin((x - e.shift) * kTwoPi / e.period));
      return e.amplitude * std::pow(2.0f, -10 * x) * std::sin((x - e.shift) * kTwoPi / e.period) * 0.5f + 1;
    }
    case Ease::InBack:
      return x * x * ((overshoot + 1) * x - overshoot);
    case Ease::OutBack:
      x -= 1;
      return x * x * ((overshoot + 1) * x + overshoot) + 1;
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the overshoot is enlarged to keep its visible size:
      // the default 1.70158 still dips about 10 % of the full range.
      const float s = overshoot * 1.525f;
      x *= 2;
      if (x < 1) return 0.5f * (x * x * ((s + 1) * x - s));
      x -= 2;
      return 0.5f * (x * x * ((s + 1) * x + s) + 2);
    }
    case Ease::InBounce:
      return InBounce(x);
    case Ease::OutBounce:
      return OutBounce(x);
    case Ease::InOutBounce:
      if (x < 0.5f) return InBounce(x * 2) * 0.5f;
      return OutBounce(x * 2 - 1) * 0.5f + 0.5f;
    case Ease::Flash:
      return FlashCurve(x, overshoot, period, [](float t) { return t; });
    case Ease::InFlash:
      return FlashCurve(x, overshoot, period, [](float t) { return t * t; });
    case Ease::OutFlash:
      return FlashCurve(x, overshoot, period, [](float t) { return -t * (t - 2); });
    case Ease::InOutFlash:
      return FlashCurve(x, overshoot, period, InOutQuadStep);
  }
  // Reached only by a value that is no enumerator; it eases linearly.
  return x;
}

// The table must follow the enum's order, since the value is the index. Its size is deduced, so a
// name left out shifts the later ones without an error. The unsigned cast turns negative values
// into large ones, which the range check then catches.
const char* EaseName(Ease ease) {
  static const char* const kNames[] = {"Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
                                       "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
                                       "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
                                       "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
                                       "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
                                       "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash"};
  const auto index = static_cast<unsigned>(ease);
  return index < sizeof(kNames) / sizeof(kNames[0]) ? kNames[index] : "Unset";
}

}  // namespace engine
