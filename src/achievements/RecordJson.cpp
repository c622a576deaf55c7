#include "achievements/RecordJson.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace record_json {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Cursor {
  std::string_view text;
  std::size_t at = 0;

  bool AtEnd() const { return at >= text.size(); }
  char Peek() const { return AtEnd() ? '\0' : text[at]; }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(text[at])) ++at;
  }
  bool Take(char c) {
    if (Peek() != c || AtEnd()) return false;
    ++at;
    return true;
  }
  bool TakeWord(std::string_view word) {
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
  }
};

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF),
// as the full parser demands of a string.
bool IsUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int follow = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1;
    } else if (lead == 0xE0) {
      follow = 2;
      low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
      follow = 2;
    } else if (lead == 0xED) {
      follow = 2;
      high = 0x9F;
    } else if (lead == 0xF0) {
      follow = 3;
      low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      follow = 3;
    } else if (lead == 0xF4) {
      follow = 3;
      high = 0x8F;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(follow) >= size) return false;
    if (bytes[i + 1] < low || bytes[i + 1] > high) return false;
    for (int k = 2; k <= follow; ++k)
      if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return false;
    i += static_cast<std::size_t>(follow) + 1;
  }
  return true;
}

// Whether any of the eight bytes of `word` ends a plain string's fast scan:
// a quote, a backslash, a control character or a byte of a multi-byte
// UTF-8 character (which the slow path checks).
bool HasSpecialByte(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  const auto hasZero = [](std::uint64_t w) { return (w - kOnes) & ~w & kHigh; };
  return ((word & kHigh) | hasZero(word ^ (kOnes * '"')) | hasZero(word ^ (kOnes * '\\')) |
          ((word - kOnes * 0x20) & ~word & kHigh)) != 0;
}

// A string without escapes; the cursor stands on its opening quote.
bool ScanString(Cursor& cursor, std::string_view& out) {
  if (!cursor.Take('"')) return false;
  const std::size_t start = cursor.at;
  const std::size_t size = cursor.text.size();
  const char* const text = cursor.text.data();
  std::size_t at = start;
  // Eight plain ASCII bytes at a time, the usual text of the English bank.
  while (at + 8 <= size) {
    std::uint64_t word = 0;
    std::memcpy(&word, text + at, sizeof word);
    if (HasSpecialByte(word)) break;
    at += 8;
  }
  // Plain ASCII needs no UTF-8 check.
  bool ascii = true;
  for (; at < size; ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c == '"') {
      out = cursor.text.substr(start, at - start);
      cursor.at = at + 1;
      return ascii || IsUtf8(out);
    }
    if (c == '\\' || c < 0x20) return false;
    ascii = ascii && c < 0x80;
  }
  return false;
}

// A JSON real of at most 15 digits and no exponent ("23.5", as the game
// writes a round's time): its digits as an integer, exact in a double, and
// a power of ten up to 10^15, exact too, so that one division rounds
// exactly as strtod does. False for any other spelling.
bool QuickDecimal(const char* first, const char* last, double& value) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = first < last && *first == '-';
  if (negative) ++first;
  std::uint64_t digits = 0;
  int count = 0;
  int fraction = -1;  // digits after the point
  for (const char* c = first; c < last; ++c) {
    if (*c == '.') {
      if (fraction >= 0) return false;
      fraction = 0;
      continue;
    }
    if (!IsDigit(*c) || ++count > 15) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
    if (fraction >= 0) ++fraction;
  }
  if (count == 0 || fraction < 0) return false;
  const double magnitude = static_cast<double>(digits) / kPowersOfTen[fraction];
  value = negative ? -magnitude : magnitude;
  return true;
}

// A JSON number, integer (at most 18 digits) or real (finite as a double).
bool ScanNumber(Cursor& cursor, FlatMember& member) {
  const std::size_t start = cursor.at;
  cursor.Take('-');
  if (cursor.Peek() == '0') {
    ++cursor.at;
  } else if (IsDigit(cursor.Peek())) {
    while (IsDigit(cursor.Peek())) ++cursor.at;
  } else {
    return false;
  }
  bool real = false;
  if (cursor.Peek() == '.') {
    real = true;
    ++cursor.at;
    if (!IsDigit(cursor.Peek())) return false;
    while (IsDigit(cursor.Peek())) ++cursor.at;
  }
  if (cursor.Peek() == 'e' || cursor.Peek() == 'E') {
    real = true;
    ++cursor.at;
    if (cursor.Peek() == '+' || cursor.Peek() == '-') ++cursor.at;
    if (!IsDigit(cursor.Peek())) return false;
    while (IsDigit(cursor.Peek())) ++cursor.at;
  }
  const char* first = cursor.text.data() + start;
  const char* last = cursor.text.data() + cursor.at;
  if (!real) {
    if (last - first > 18) return false;
    // At most 18 digits: the sum stays far inside a long long.
    member.kind = FlatMember::Kind::Integer;
    const bool negative = *first == '-';
    long long number = 0;
    for (const char* c = negative ? first + 1 : first; c < last; ++c) number = number * 10 + (*c - '0');
    member.integer = negative ? -number : number;
    return true;
  }
  member.kind = FlatMember::Kind::Real;
  if (QuickDecimal(first, last, member.real)) return true;
  // strtod, not from_chars: the browser build's library has no floating
  // from_chars. The game's locale is "C", so the point is a point.
  const std::string spelled(first, last);
  char* end = nullptr;
  errno = 0;
  member.real = std::strtod(spelled.c_str(), &end);
  return errno == 0 && end == spelled.c_str() + spelled.size();
}

bool ScanValue(Cursor& cursor, FlatMember& member) {
  switch (cursor.Peek()) {
    case '"':
      member.kind = FlatMember::Kind::String;
      return ScanString(cursor, member.text);
    case 't':
      member.kind = FlatMember::Kind::Boolean;
      member.boolean = true;
      return cursor.TakeWord("true");
    case 'f':
      member.kind = FlatMember::Kind::Boolean;
      member.boolean = false;
      return cursor.TakeWord("false");
    case 'n':
      member.kind = FlatMember::Kind::Null;
      return cursor.TakeWord("null");
    default:
      return ScanNumber(cursor, member);
  }
}

}  // namespace

bool ScanFlatObject(std::string_view line, std::vector<FlatMember>& members) {
  members.clear();
  Cursor cursor{line};
  cursor.SkipSpace();
  if (!cursor.Take('{')) return false;
  cursor.SkipSpace();
  if (!cursor.Take('}')) {
    while (true) {
      FlatMember member;
      if (!ScanString(cursor, member.key)) return false;
      cursor.SkipSpace();
      if (!cursor.Take(':')) return false;
      cursor.SkipSpace();
      if (!ScanValue(cursor, member)) return false;
      for (const FlatMember& earlier : members)
        if (earlier.key == member.key) return false;
      members.push_back(member);
      cursor.SkipSpace();
      if (cursor.Take('}')) break;
      if (!cursor.Take(',')) return false;
      cursor.SkipSpace();
    }
  }
  cursor.SkipSpace();
  return cursor.AtEnd();
}

namespace {

// Whether `text` starts with `key` (the caller has checked its length);
// eight bytes at a time, the game's keys being short.
bool SameBytes(const char* text, std::string_view key) {
  std::size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, text + i, sizeof a);
    std::memcpy(&b, key.data() + i, sizeof b);
    if (a != b) return false;
  }
  for (; i < key.size(); ++i)
    if (text[i] != key[i]) return false;
  return true;
}

}  // namespace

bool ScanCompactObject(std::string_view line, const std::string_view* keys, std::size_t keyCount,
                       std::vector<FlatMember>& members) {
  members.resize(keyCount);
  Cursor cursor{line};
  if (!cursor.Take('{')) return false;
  for (std::size_t i = 0; i < keyCount; ++i) {
    // The quote, the key, the quote and the colon, as one comparison.
    const std::string_view key = keys[i];
    const std::size_t at = cursor.at;
    if (line.size() - at < key.size() + 3 || line[at] != '"' || !SameBytes(line.data() + at + 1, key) ||
        line[at + 1 + key.size()] != '"' || line[at + 2 + key.size()] != ':')
      return false;
    cursor.at = at + key.size() + 3;
    FlatMember& member = members[i];
    member.key = line.substr(at + 1, key.size());
    if (!ScanValue(cursor, member)) return false;
    if (!cursor.Take(i + 1 < keyCount ? ',' : '}')) return false;
  }
  return cursor.AtEnd();
}

}  // namespace record_json
