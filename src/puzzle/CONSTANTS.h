#pragma once
// The puzzle's stored settings (floats, seconds) and the best time's
// default. VERY_BIG_VALUE read as a float is exactly 1.0e9, and a best time
// equal to that float means no best time yet.

#include "engine/StoredSetting.h"

class CONSTANTS {
 public:
  static constexpr int VERY_BIG_VALUE = 999999999;
  static constexpr float kNoBestTime = static_cast<float>(VERY_BIG_VALUE);

  // The last puzzle's time, and the best one ("no best time yet" is the
  // largest). A negative time could never be beaten.
  static constexpr engine::StoredSetting<float> kPuzzleTimerValue{"PUZZLE_TIMER_VALUE", 0.0f, {0.0f, kNoBestTime}};
  static constexpr engine::StoredSetting<float> kPuzzleBestTime{"PUZZLE_BEST_TIME", kNoBestTime, {0.0f, kNoBestTime}};
  // Their keys, for the callers that still read the store by key.
  static constexpr const char* PUZZLE_TIMER_VALUE = kPuzzleTimerValue.key();
  static constexpr const char* PUZZLE_BEST_TIME = kPuzzleBestTime.key();
};
