// The shortest number text: the printf way (the browser build's) must write
// exactly what std::to_chars writes on the desktop, for floats and doubles.

#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// std::to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
// Without a precision it gives the shortest text that reads back as the same value, which makes it
// the reference here.
template <class T>
std::string ToChars(T value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// Mixes values around the switch between plain and exponent notation with edge cases: negative
// zero, which must keep its sign, and 5e-324, the smallest positive double.
constexpr double kValues[] = {0.1,     61.5,    100.0,   1e20,    1e-7,    0.5,   -2.25, 123456.0, 1234567.0,
                              1e-5,    0.0001,  1e15,    1e16,    12.0,    0.3,   -0.0,  2.0 / 3, 1e300,
                              5e-324,  1.5e-10, 999999.0, 1e6,    7.0e22,  -1e-3, 3.14159, 42.125};

TEST(NumberText, PrintfWayWritesWhatToCharsWritesForFloats) {
  for (double value : kValues) {
    const float single = static_cast<float>(value);
    // 1e300 does not fit a float, so it is left to the double test.
    if (!std::isfinite(single)) continue;
    SCOPED_TRACE(ToChars(single));
    EXPECT_EQ(engine::ShortestTextByPrintf(single, true), ToChars(single));
  }
}

TEST(NumberText, PrintfWayWritesWhatToCharsWritesForDoubles) {
  for (double value : kValues) {
    SCOPED_TRACE(ToChars(value));
    EXPECT_EQ(engine::ShortestTextByPrintf(value, false), ToChars(value));
  }
}

TEST(NumberText, InfinitiesAndNotANumberAreNamed) {
  EXPECT_EQ(engine::ShortestTextByPrintf(std::numeric_limits<double>::infinity(), false), "inf");
  EXPECT_EQ(engine::ShortestTextByPrintf(-std::numeric_limits<double>::infinity(), true), "-inf");
  EXPECT_EQ(engine::ShortestTextByPrintf(std::numeric_limits<double>::quiet_NaN(), false), "nan");
}

// This comparison treats 0 and -0 as equal, so the sign of zero is checked only by the tests
// against std::to_chars.
TEST(NumberText, ShortestTextReadsBackAsTheSameFloat) {
  for (double value : kValues) {
    const float single = static_cast<float>(value);
    if (!std::isfinite(single)) continue;
    EXPECT_EQ(std::stof(engine::ShortestText(single)), single) << engine::ShortestText(single);
  }
}

}  // namespace
