/*
 * Checks shake tweens, which move a target through a list of random offsets and bring it back to
 * where it started. Some tests play the shake frame by frame and watch the position; others read
 * offsets() straight after creation, when the list is already complete. Each test that depends on
 * the drawn offsets seeds the random generator first, since the offsets come from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Random.h"
#include "engine/tween/TweenTestScene.h"

using engine::Vector2;
using engine::Vector3;

namespace tweentest {
namespace {

class ShakeTest : public TweenTest {};

TEST_F(ShakeTest, APositionShakeMovesAroundItsStartAndEndsExactlyThere) {
  engine::Random::InitState(7);
  boxTransform().SetPosition({1.5f, -2.0f, 0});
  // The game-over shake of the game panel: 2 s, strength 30, vibrato 10, randomness 90.
  auto& shake = DOShakePosition(boxTransform(), 2.0f, 30.0f, 10, 90);
  float farthest = 0;
  // Two seconds are 120 frames. The last one is left out here because it puts the box back
  // exactly, which is checked after the loop.
  for (int frame = 0; frame < 119; ++frame) {
    RunFrames(1);
    const Vector3 offset = boxTransform().position() - Vector3{1.5f, -2.0f, 0};
    farthest = std::max(farthest, offset.Magnitude());
    EXPECT_LE(offset.Magnitude(), 30.0f * 1.0001f);
    EXPECT_EQ(offset.z, 0.0f);
  }
  EXPECT_GT(farthest, 10.0f);
  // Vibrato is a rate per second: 10 × 2 s = 20 offsets.
  EXPECT_EQ(shake.offsets().size(), 20u);
  RunFrames(1);
  EXPECT_EQ(boxTransform().position(), (Vector3{1.5f, -2.0f, 0}));
}

TEST_F(ShakeTest, FadingOutShrinksTheOffsetsToNothing) {
  engine::Random::InitState(3);
  auto& fading = DOShakePosition(boxTransform(), 1.0f, 10.0f, 10, 90, false, true);
  auto& steady = DOShakePosition(boxTransform(), 1.0f, 10.0f, 10, 90, false, false);
  const auto& f = fading.offsets();
  const auto& s = steady.offsets();
  ASSERT_EQ(f.size(), 10u);
  // The last offset is skipped because it is zero in both lists, faded or not, so that the shake
  // ends at its start.
  for (size_t i = 0; i + 1 < f.size(); ++i) {
    // Strength falls linearly with the index: offset 3 of 10 has length 10 × (1 - 0.3) = 7.
    EXPECT_NEAR(f[i].Magnitude(), 10.0f * (1.0f - static_cast<float>(i) / 10.0f), 1e-3);
    EXPECT_NEAR(s[i].Magnitude(), 10.0f, 1e-3);
  }
  EXPECT_EQ(f.back(), (Vector3{}));
  EXPECT_EQ(s.back(), (Vector3{}));
}

TEST_F(ShakeTest, EachOffsetPointsRoughlyAwayFromThePrevious) {
  engine::Random::InitState(11);
  auto& shake = DOShakePosition(boxTransform(), 1.0f, 1.0f, 20, 30, false, false);
  const auto& o = shake.offsets();
  // Starts at 1 to have a predecessor, and stops before the final zero offset, whose length would
  // make the division below meaningless.
  for (size_t i = 1; i + 1 < o.size(); ++i) {
    // Within 30 degrees of the opposite direction: cos(angle between) <= -cos(30°).
    const float cosine = Vector2::Dot(Vector2(o[i - 1]), Vector2(o[i])) / (o[i - 1].Magnitude() * o[i].Magnitude());
    EXPECT_LE(cosine, -std::cos(30.0f * engine::kDegToRad) + 1e-4f);
  }
}

TEST_F(ShakeTest, AnAnchoredShakeSnapsToPixelsAndReturns) {
  engine::Random::InitState(5);
  rect().SetAnchoredPosition({100, 200});
  DOShakeAnchorPos(rect(), 0.5f, 40.0f, 10, 90, true);
  // Checks 29 of the 30 frames in half a second; the start at whole coordinates (100, 200) plus
  // snapped offsets must stay on whole pixels.
  for (int frame = 0; frame < 29; ++frame) {
    RunFrames(1);
    const Vector2 p = rect().anchoredPosition();
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  }
  RunFrames(1);
  EXPECT_EQ(rect().anchoredPosition(), (Vector2{100, 200}));
}

TEST_F(ShakeTest, TheSameSeedShakesTheSameWay) {
  engine::Random::InitState(42);
  // Plain auto copies the list, so the comparison does not depend on the first tween still being
  // there.
  auto first = DOShakePosition(boxTransform(), 1.0f, 2.0f).offsets();
  engine::Random::InitState(42);
  auto second = DOShakePosition(boxTransform(), 1.0f, 2.0f).offsets();
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace tweentest
