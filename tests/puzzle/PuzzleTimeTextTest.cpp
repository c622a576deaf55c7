// How the puzzle writes its times: the screens' minutes and seconds, the
// stopwatch's text and the decimal numbers of the log lines.

#include <gtest/gtest.h>

#include <string>

#include "puzzle/PuzzleTimeText.h"
#include "shell/GameController.h"

namespace {

TEST(PuzzleTimeText, FormatTimeWritesWholeMinutesAndSecondsWithTwoDigits) {
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {
      {0, "00:00"},     {0.99f, "00:00"}, {7, "00:07"},    {59.99f, "00:59"}, {60, "01:00"},    {75.9f, "01:15"},
      {83.4f, "01:23"}, {600, "10:00"},   {3599, "59:59"}, {3725, "62:05"},   {6000, "100:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameController::FormatTime(c.seconds), c.shown) << c.seconds;
}

// The running stopwatch reads as the best time and the score screen do:
// the same time is the same text on every puzzle screen.
TEST(PuzzleTimeText, TheStopwatchWritesTheTimeAsTheScreensDo) {
  const struct {
    int hours, minutes, seconds;
    const char* shown;
  } cases[] = {
      {0, 0, 1, "00:01"},    {0, 0, 7, "00:07"},    {0, 12, 0, "12:00"},    {0, 59, 59, "59:59"},
      {1, 0, 0, "60:00"},    {1, 3, 45, "63:45"},   {12, 30, 5, "750:05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(puzzle_text::Stopwatch(c.hours, c.minutes, c.seconds), c.shown);
    EXPECT_EQ(GameController::FormatTime(static_cast<float>((c.hours * 60 + c.minutes) * 60 + c.seconds)), c.shown);
  }
}

TEST(PuzzleTimeText, DecimalsAreTheShortestTextThatReadsBack) {
  const struct {
    float value;
    const char* shown;
  } cases[] = {{0, "0"}, {60, "60"}, {83.4f, "83.4"}, {0.5f, "0.5"}, {1.0e9f, "1e+09"}};
  for (const auto& c : cases) EXPECT_EQ(puzzle_text::Decimal(c.value), c.shown);
  EXPECT_EQ(std::stof(puzzle_text::Decimal(110.74251f)), 110.74251f);
}

TEST(PuzzleTimeText, TimesInHindiTextUseTheDisplayFontsColonAndHyphen) {
  // In the display font ':' draws रू and '-' a full stop; U+2236 and '&' draw ':' and '-'.
  const struct {
    const char* time;
    const char* shown;
  } cases[] = {{"01:15", "01\u223615"}, {"--:--", "&&\u2236&&"}, {" --:--", " &&\u2236&&"}, {"62:05", "62\u223605"}};
  for (const auto& c : cases) EXPECT_EQ(puzzle_text::ForHindiDisplayFont(c.time), c.shown) << c.time;
}

}  // namespace
