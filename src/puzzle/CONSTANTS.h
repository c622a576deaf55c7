#pragma once
// The puzzle's stored-settings keys (floats, seconds) and the best time's
// default. VERY_BIG_VALUE read as a float is exactly 1.0e9, and a best time
// equal to that float means no best time yet.

class CONSTANTS {
 public:
  static constexpr const char* PUZZLE_TIMER_VALUE = "PUZZLE_TIMER_VALUE";  // the last puzzle's time
  static constexpr const char* PUZZLE_BEST_TIME = "PUZZLE_BEST_TIME";      // the best puzzle time
  static constexpr int VERY_BIG_VALUE = 999999999;
  static constexpr float kNoBestTime = static_cast<float>(VERY_BIG_VALUE);
};
