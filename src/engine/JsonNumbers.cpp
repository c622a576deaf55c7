/*
 * Copies the text once from left to right, switching between being inside and outside a string,
 * and tests each number token as it is met. It does not check the JSON grammar.
 */
#include "engine/JsonNumbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

constexpr std::string_view kLargestDouble = "1.7976931348623157e308";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNumberChar(char c) { return IsDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'; }

// Whether a whole number token reads as a double too large for one.
bool Overflows(std::string_view token) {
  const std::string text(token);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // strtod also reports ERANGE for numbers too small for a double, so infinity is what tells
  // overflow apart. A token it cannot read to the end, such as 1-2, does not count.
  return end == text.c_str() + text.size() && errno == ERANGE && std::isinf(value);
}

}  // namespace

std::string JsonNumbers::CapOverflowingNumbers(std::string_view text) {
  std::string capped;
  capped.reserve(text.size());
  bool inString = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (inString) {
      capped += c;
      // An escape is copied as a pair, so an escaped quote does not end the string.
      if (c == '\\' && i + 1 < text.size()) {
        capped += text[i + 1];
        i += 2;
        continue;
      }
      if (c == '"') inString = false;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = true;
      capped += c;
      ++i;
      continue;
    }
    if (c == '-' || IsDigit(c)) {
      std::size_t end = i + 1;
      while (end < text.size() && IsNumberChar(text[end])) ++end;
      const std::string_view token = text.substr(i, end - i);
      if (Overflows(token)) {
        if (token.front() == '-') capped += '-';
        capped += kLargestDouble;
      } else {
        capped += token;
      }
      i = end;
      continue;
    }
    capped += c;
    ++i;
  }
  return capped;
}

}  // namespace engine
