/*
 * Turns a float or double into the shortest decimal text that reads back unchanged. ShortestText
 * goes through std::to_chars where the library has it, and otherwise through a search that prints
 * with more and more digits until the text parses back to the value. That search works on
 * scientific notation, then rebuilds the plain form from its digits and exponent and keeps the
 * shorter of the two.
 */
#include "engine/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

#if defined(__cpp_lib_to_chars)
template <class T>
std::string ByToChars(T value) {
  char text[64];
  // to_chars writes no terminating NUL, so the string is built from the range it reports.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}
#endif

}  // namespace

std::string ShortestTextByPrintf(double value, bool asFloat) {
  // NaN and infinity leave early: their text has no exponent to split at, and NaN never compares
  // equal to itself.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // 9 significant digits always identify a float and 17 a double, so the loop ends with a match.
  const int maxDigits = asFloat ? 9 : 17;
  char text[64];
  for (int digits = 1; digits <= maxDigits; ++digits) {
    // One digit stands before the point, so the precision is digits - 1. 61.5 gives 6e+01, then
    // two digits that also miss, then 6.15e+01, which matches.
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    const bool same = asFloat ? std::strtof(text, nullptr) == static_cast<float>(value)
                              : std::strtod(text, nullptr) == value;
    if (same) break;
  }
  // text is "-d.ddde+XX": the digits and the exponent of the first one.
  std::string scientific = text;
  const bool negative = scientific[0] == '-';
  const size_t e = scientific.find('e');
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (scientific[i] != '.') digits += scientific[i];
  const int exponent = std::atoi(scientific.c_str() + e + 1);

  std::string fixed;
  if (exponent >= 0) {
    fixed = digits.substr(0, std::min<size_t>(digits.size(), static_cast<size_t>(exponent) + 1));
    // exponent + 1 digits belong before the point. 1e+02 has one digit and gets two zeros, "100";
    // 6.15e+01 is split after two, "61.5".
    if (digits.size() <= static_cast<size_t>(exponent) + 1) {
      fixed.append(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
      fixed += "." + digits.substr(static_cast<size_t>(exponent) + 1);
    }
  } else {
    // 1e-03 has exponent -3, so two zeros follow the point: "0.001".
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  if (negative) fixed = "-" + fixed;
  // As to_chars: the shorter form, the fixed one on a tie.
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

#if defined(__cpp_lib_to_chars)
std::string ShortestText(float value) { return ByToChars(value); }
std::string ShortestText(double value) { return ByToChars(value); }
#else
std::string ShortestText(float value) { return ShortestTextByPrintf(value, true); }
std::string ShortestText(double value) { return ShortestTextByPrintf(value, false); }
#endif

}  // namespace engine
