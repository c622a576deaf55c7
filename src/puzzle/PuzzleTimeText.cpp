#include "puzzle/PuzzleTimeText.h"

#include <array>
#include <cstdio>

#include "engine/NumberText.h"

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

std::string ForHindiDisplayFont(const std::string& time) {
  std::string shown;
  for (const char c : time) {
    if (c == ':') {
      shown += "\u2236";
    } else if (c == '-') {
      shown += '&';
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string Decimal(float value) { return engine::ShortestText(value); }

}  // namespace puzzle_text
