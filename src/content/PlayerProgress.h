#pragma once
// Kept with a profile in memory only; it is not part of "players.json".

#include <cstdint>

struct PlayerProgress {
  std::int32_t highestScore = 0;
};
