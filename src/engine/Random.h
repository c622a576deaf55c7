#pragma once
// The one random generator the whole game shares (selection, puzzle order,
// sound variance, test events). Xorshift128: the same seed always gives the
// same sequence, so rounds can be replayed in tests.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(int seed);

  // Uniform in [min, maxExclusive), without modulo bias; min when the range
  // is empty (min >= maxExclusive).
  static int Range(int min, int maxExclusive);
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  static float Value();

  // The next raw 32-bit output.
  static std::uint32_t NextUInt();
};

}  // namespace engine
