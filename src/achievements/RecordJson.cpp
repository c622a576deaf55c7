#include "achievements/RecordJson.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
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

// A string without escapes; the cursor stands on its opening quote.
bool ScanString(Cursor& cursor, std::string_view& out) {
  if (!cursor.Take('"')) return false;
  const std::size_t start = cursor.at;
  const std::size_t size = cursor.text.size();
  const char* const text = cursor.text.data();
  // Plain ASCII, the usual text of the English bank, needs no UTF-8 check.
  bool ascii = true;
  for (std::size_t at = start; at < size; ++at) {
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
    member.kind = FlatMember::Kind::Integer;
    const auto result = std::from_chars(first, last, member.integer);
    return result.ec == std::errc() && result.ptr == last;
  }
  // strtod, not from_chars: the browser build's library has no floating
  // from_chars. The game's locale is "C", so the point is a point.
  member.kind = FlatMember::Kind::Real;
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

}  // namespace record_json
