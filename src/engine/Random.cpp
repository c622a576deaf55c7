#include "engine/Random.h"

#include <mutex>
#include <random>

namespace engine {
namespace {

struct Xorshift128 {
  std::uint32_t x, y, z, w;

  // Spreads the seed over the four words the way Mersenne Twister seeding
  // does; the multiplier-plus-one steps never leave all four words zero.
  static Xorshift128 FromSeed(int seed) {
    Xorshift128 state{};
    state.x = static_cast<std::uint32_t>(seed);
    state.y = state.x * 1812433253u + 1u;
    state.z = state.y * 1812433253u + 1u;
    state.w = state.z * 1812433253u + 1u;
    return state;
  }

  std::uint32_t Next() {
    const std::uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
  }
};

struct SharedGenerator {
  std::mutex mutex;
  // Until the game seeds it, a run starts somewhere unpredictable.
  Xorshift128 state = Xorshift128::FromSeed(static_cast<int>(std::random_device{}()));
};

SharedGenerator& Shared() {
  static SharedGenerator generator;
  return generator;
}

}  // namespace

void Random::InitState(int seed) {
  SharedGenerator& generator = Shared();
  std::lock_guard lock(generator.mutex);
  generator.state = Xorshift128::FromSeed(seed);
}

std::uint32_t Random::NextUInt() {
  SharedGenerator& generator = Shared();
  std::lock_guard lock(generator.mutex);
  return generator.state.Next();
}

int Random::Range(int min, int maxExclusive) {
  if (min >= maxExclusive) return min;
  const std::uint32_t span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(min));
  // Rejects the top sliver of outputs that would make low results more
  // likely: `limit` is the largest multiple of span that fits in 2^32.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint32_t draw = NextUInt();
  while (draw >= limit) draw = NextUInt();
  return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

float Random::Value() {
  // 23 bits over 2^23 - 1 steps reach both 0 and 1 exactly.
  constexpr std::uint32_t kSteps = (1u << 23) - 1u;
  return static_cast<float>(NextUInt() >> 9) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
  const float t = Value();
  // Written so that t == 1 gives exactly max.
  return t >= 1.0f ? max : min + (max - min) * t;
}

}  // namespace engine
