#include "puzzle/PuzzleTimeText.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace puzzle_text {

std::string MinutesAndSeconds(float seconds) {
  const int whole = static_cast<int>(seconds);  // truncated, as the clock counts
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d", whole / 60, whole % 60);
  return text.data();
}

std::string Stopwatch(int hours, int minutes, int seconds) {
  // The same minutes and seconds as the best time and the score screen.
  return MinutesAndSeconds(static_cast<float>((hours * 60 + minutes) * 60 + seconds));
}

std::string Decimal(float value) {
  std::array<char, 64> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

}  // namespace puzzle_text
