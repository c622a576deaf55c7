/*
 * Checks names and shortens texts with plain ASCII and byte tests, independent of the locale.
 */
#include "services/firebase/analytics/AnalyticsEventRules.h"

#include <array>

namespace services {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The first failing test gives the reason. The empty test must stay ahead of front(), which needs
// at least one character.
std::string AnalyticsEventRules::NameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > kMaxNameLength) return "the name is longer than 40 characters";
  if (!IsAsciiLetter(name.front())) return "the name does not start with a letter";
  for (const char c : name)
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') return "the name has a character other than A-Z, 0-9, _";
  constexpr std::array<std::string_view, 3> kReservedPrefixes{"firebase_", "google_", "ga_"};
  // Case counts: "ga_x" is refused, "GA_x" passes.
  for (const std::string_view prefix : kReservedPrefixes)
    if (name.substr(0, prefix.size()) == prefix)
      return "the name starts with the reserved \"" + std::string(prefix) + "\"";
  return {};
}

std::string AnalyticsEventRules::CutTextValue(const std::string& text) {
  if (text.size() <= kMaxTextValueBytes) return text;
  // text[100] is the first byte left out. If a two-byte character fills bytes 99 and 100, the loop
  // steps back to 99 and the whole character goes.
  std::size_t end = kMaxTextValueBytes;
  // Step back over continuation bytes (10xxxxxx) to the start of a character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace services
