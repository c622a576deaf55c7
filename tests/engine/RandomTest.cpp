/*
 * Checks the seeded generator for repeatability, bounds and even spread. Its state is reached
 * through static calls and shared by all the tests, so those whose outcome depends on the draws
 * call InitState first and give the same result in any order.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace engine {
namespace {

// Reseeds on each call, so two calls with equal arguments must return equal lists.
std::vector<std::uint32_t> Draws(int seed, int count) {
  Random::InitState(seed);
  std::vector<std::uint32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(Random::NextUInt());
  return draws;
}

TEST(Random, SameSeedGivesTheSameSequence) {
  for (const int seed : {0, 1, 999, -1, std::numeric_limits<int>::min()}) {
    EXPECT_EQ(Draws(seed, 50), Draws(seed, 50)) << seed;
  }
  EXPECT_NE(Draws(1, 50), Draws(2, 50));
  EXPECT_NE(Draws(0, 50), Draws(-1, 50));
}

TEST(Random, SeedZeroStillProducesVariedOutput) {
  const auto draws = Draws(0, 100);
  EXPECT_GT(std::count_if(draws.begin(), draws.end(), [](std::uint32_t d) { return d != 0; }), 90);
  // No two neighbouring draws are equal, which a generator stuck on one value would fail.
  EXPECT_EQ(std::adjacent_find(draws.begin(), draws.end()), draws.end());
}

// A width of one, such as 998 to 999, can only give 998. The last case spans 4294967295 values,
// more than an int can hold, so the width can't be computed in int.
TEST(Random, IntegerRangeExcludesTheUpperBound) {
  struct Case {
    int min;
    int maxExclusive;
  };
  const std::vector<Case> cases = {{0, 1},    {0, 2},  {0, 10}, {-5, 5},
                                   {998, 999}, {-3, -1}, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
  Random::InitState(7);
  for (const Case& c : cases) {
    for (int i = 0; i < 2000; ++i) {
      const int value = Random::Range(c.min, c.maxExclusive);
      ASSERT_GE(value, c.min) << c.min << ".." << c.maxExclusive;
      ASSERT_LT(value, c.maxExclusive) << c.min << ".." << c.maxExclusive;
    }
  }
}

// Reversed bounds count as empty too: 5 to 2 gives 5.
TEST(Random, EmptyIntegerRangeGivesTheMinimum) {
  for (const auto& [min, max] : std::vector<std::pair<int, int>>{{3, 3}, {5, 2}, {0, -10}}) {
    EXPECT_EQ(Random::Range(min, max), min);
  }
}

TEST(Random, IntegerRangeReachesEveryValueEvenly) {
  Random::InitState(123);
  constexpr int kValues = 7;
  constexpr int kDraws = 70000;
  std::map<int, int> counts;
  for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, kValues)];
  ASSERT_EQ(counts.size(), static_cast<size_t>(kValues));
  // Chi-square with 6 degrees of freedom: 22.5 is the 0.1% tail, so a fair
  // generator (fixed seed, so no flakiness) is far below it.
  double chiSquare = 0;
  // 70000 draws over 7 values make 10000 each. A count of 10100 would add 100 * 100 / 10000 = 1 to
  // the sum.
  const double expected = static_cast<double>(kDraws) / kValues;
  for (const auto& [value, count] : counts) chiSquare += (count - expected) * (count - expected) / expected;
  EXPECT_LT(chiSquare, 22.5);
}

TEST(Random, ValueAndFloatRangeStayInsideTheirInclusiveBounds) {
  Random::InitState(42);
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    const float ranged = Random::Range(-0.05f, 0.05f);
    ASSERT_GE(ranged, -0.05f);
    ASSERT_LE(ranged, 0.05f);
  }
  // With 20000 draws, an even spread is practically certain to come this close to both ends.
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace engine
