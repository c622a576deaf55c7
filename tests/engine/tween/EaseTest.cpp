/*
 * Checks the easing curves as plain functions of elapsed time, from 0 to 1, without running any
 * tween. Tables hold sample points with expected values, and one loop per table compares them with
 * EvaluateEase. Other tests check relations between curves, such as an out curve mirroring its in
 * curve, and the meaning of the two optional parameters: amplitude, overshoot or flash count
 * first, period second. EaseName labels the cases, so a failure shows which curve and point it
 * came from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EvaluateEase;

namespace {

// The flash curves are missing on purpose, since where they end depends on their number of
// flashes.
constexpr Ease kCurvesEndingAtOne[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce};

TEST(EaseTest, EveryCurveButTheFlashesRunsFromZeroToOne) {
  for (Ease ease : kCurvesEndingAtOne) {
    SCOPED_TRACE(engine::EaseName(ease));
    EXPECT_NEAR(EvaluateEase(ease, 0), 0, 1e-6);
    EXPECT_NEAR(EvaluateEase(ease, 1), 1, 1e-6);
  }
}

struct Midpoint {
  Ease ease;
  // Elapsed share of the duration, from 0 to 1.
  float at;
  double expected;  // from the curve's formula, evaluated in double precision
};

// Values of the game's curves at fixed points, worked out from the
// formulas with the library's default parameters (amplitude/overshoot
// 1.70158, elastic period 0.3 of the duration, 0.45 for in-out).
constexpr Midpoint kMidpoints[] = {
    {Ease::Linear, 0.3f, 0.3},
    {Ease::InSine, 0.5f, 0.2928932188134524},
    {Ease::OutQuad, 0.5f, 0.75},
    {Ease::InOutQuad, 0.25f, 0.125},
    {Ease::InCubic, 0.5f, 0.125},
    {Ease::InExpo, 0.5f, 0.03125},
    {Ease::OutCirc, 0.5f, 0.8660254037844386},
    {Ease::InElastic, 0.25f, -0.005524271728019914},
    {Ease::InElastic, 0.5f, -0.05288374048435439},
    {Ease::InElastic, 0.75f, -0.12237891679133542},
    {Ease::OutElastic, 0.25f, 0.7008443879120276},
    {Ease::OutElastic, 0.75f, 1.00552427172802},
    {Ease::InOutElastic, 0.25f, 0.02579666971713344},
    {Ease::InOutElastic, 0.5f, 0.5},
    {Ease::InOutElastic, 0.75f, 1.0018577808696654},
    {Ease::OutBounce, 0.25f, 0.47265625},
    {Ease::OutBounce, 0.5f, 0.765625},
    {Ease::OutBounce, 0.75f, 0.97265625},
    {Ease::InBounce, 0.25f, 0.02734375},
    {Ease::InBounce, 0.5f, 0.234375},
    {Ease::InBounce, 0.75f, 0.52734375},
    {Ease::InBack, 0.5f, -0.08769750000000004},
    {Ease::InBack, 0.75f, 0.1825903124999999},
};

TEST(EaseTest, CurvesPassThroughTheirFormulaValues) {
  for (const Midpoint& m : kMidpoints) {
    SCOPED_TRACE(std::string(engine::EaseName(m.ease)) + " at " + std::to_string(m.at));
    // For example, InExpo at 0.5 is 2^(10 × (0.5 - 1)) = 2^-5 = 0.03125, and InBack at 0.5 is 0.25
    // × (2.70158 × 0.5 - 1.70158) = -0.0876975. The tolerance covers single-precision evaluation.
    EXPECT_NEAR(EvaluateEase(m.ease, m.at), m.expected, 1e-5);
  }
}

// An out curve is its in curve turned by half a turn: out(x) = 1 - in(1 - x). For InQuad at x =
// 0.1 that is 1 - 0.9² = 0.19.
TEST(EaseTest, OutCurvesMirrorTheirInCurves) {
  const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
                                         {Ease::InQuint, Ease::OutQuint}, {Ease::InBounce, Ease::OutBounce},
                                         {Ease::InBack, Ease::OutBack},   {Ease::InExpo, Ease::OutExpo}};
  for (auto [in, out] : pairs)
    for (float x : {0.1f, 0.37f, 0.8f}) {
      SCOPED_TRACE(std::string(engine::EaseName(in)) + " at " + std::to_string(x));
      EXPECT_NEAR(EvaluateEase(out, x), 1 - EvaluateEase(in, 1 - x), 1e-5);
    }
}

TEST(EaseTest, ElasticAmplitudeBelowOneCountsAsOneAndPeriodIsAFractionOfTheDuration) {
  // Amplitude 1 and period p: the curve crosses 1 every p/2 after the start shift p/4.
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.3f, 0.5f, 0.2f), EvaluateEase(Ease::OutElastic, 0.3f, 1.0f, 0.2f), 1e-6);
  // The shift is 0.2 / 4 = 0.05 and half a period is 0.1, so at 0.15 the sine term is sin(π) = 0
  // and only the end value 1 remains.
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.05f + 0.1f, 1.0f, 0.2f), 1.0, 1e-5);
}

TEST(EaseTest, BackOvershootIsTheParameter) {
  // With no overshoot, InBack is a plain cubic.
  EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0.0f), 0.125, 1e-6);
  // A larger overshoot dips deeper below zero: at 0.2, 0.04 × (4 × 0.2 - 3) = -0.088 against 0.04
  // × (2 × 0.2 - 1) = -0.024.
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f, 3.0f), EvaluateEase(Ease::InBack, 0.2f, 1.0f));
}

// One sample of a flash curve. The flash count is passed where other curves take their amplitude
// or overshoot.
struct FlashCase {
  Ease ease;
  float flashes;
  float at;
  double expected;
};

// The flash curves go back and forth `flashes` times: an odd whole number
// ends at 1, an even one back at 0; the default 1.70158 ends part way.
constexpr FlashCase kFlashCases[] = {
    {Ease::Flash, 3, 0, 0},
    {Ease::Flash, 3, 1.0f / 6, 0.5},
    {Ease::Flash, 3, 1.0f / 3, 1},
    {Ease::Flash, 3, 2.0f / 3, 0},
    {Ease::Flash, 3, 1, 1},
    {Ease::Flash, 2, 0.5f, 1},
    {Ease::Flash, 2, 1, 0},
    {Ease::InFlash, 3, 1.0f / 6, 0.25},
    {Ease::OutFlash, 3, 1.0f / 6, 0.75},
    {Ease::InOutFlash, 3, 1.0f / 6, 0.5},
    {Ease::InFlash, 1.70158f, 1, 0.0890552},
    {Ease::InFlash, 1.70158f, 0, 0},
};

// With 3 flashes, time 1/6 is halfway up the first, so Flash gives 0.5, InFlash 0.5² = 0.25 and
// OutFlash 0.75. With 1.70158, the end lies on the way back at 2 - 1.70158 = 0.29842, which
// InFlash squares to about 0.089.
TEST(EaseTest, FlashCurvesCountTheirFlashes) {
  for (const FlashCase& c : kFlashCases) {
    SCOPED_TRACE(std::string(engine::EaseName(c.ease)) + " x" + std::to_string(c.flashes) + " at " +
                 std::to_string(c.at));
    // A period of 0 leaves the flashes at full strength, as the table expects.
    EXPECT_NEAR(EvaluateEase(c.ease, c.at, c.flashes, 0), c.expected, 1e-4);
  }
}

TEST(EaseTest, NegativeFlashPeriodWeakensLaterFlashes) {
  const float full = EvaluateEase(Ease::Flash, 1.0f / 3, 3, 0);
  // Three flashes at full strength would end at 1. The period of -1 has to bring this last peak
  // below that without going negative.
  const float weakened = EvaluateEase(Ease::Flash, 1.0f, 3, -1);
  EXPECT_NEAR(full, 1, 1e-5);
  EXPECT_LT(weakened, 1);
  EXPECT_GE(weakened, 0);
}

TEST(EaseTest, NamesFollowTheCurves) {
  EXPECT_STREQ(engine::EaseName(Ease::InOutElastic), "InOutElastic");
  EXPECT_STREQ(engine::EaseName(Ease::InFlash), "InFlash");
  // A value outside the enumeration gets a fallback name instead of reading past the known ones.
  EXPECT_STREQ(engine::EaseName(static_cast<Ease>(999)), "Unset");
}

}  // namespace
