#include "engine/Utf8.h"

namespace engine {
namespace {

bool IsScalarValue(char32_t c) { return c <= 0x10ffff && (c < 0xd800 || c > 0xdfff); }

}  // namespace

void Utf8Append(std::string& bytes, char32_t c) {
  if (!IsScalarValue(c)) c = kReplacementCharacter;
  if (c < 0x80) {
    bytes.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    bytes.push_back(static_cast<char>(0xc0 | (c >> 6)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else if (c < 0x10000) {
    bytes.push_back(static_cast<char>(0xe0 | (c >> 12)));
    bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else {
    bytes.push_back(static_cast<char>(0xf0 | (c >> 18)));
    bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
    bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  }
}

std::string Utf8Encode(std::u32string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 3);  // Devanagari, the common non-ASCII case, takes 3 bytes
  for (const char32_t c : text) Utf8Append(bytes, c);
  return bytes;
}

std::u32string Utf8Decode(std::string_view bytes) {
  // Never more code points than bytes: written in place, cut to size at the
  // end (a push_back for each was a fifth of the Hindi conversion's time).
  std::u32string text(bytes.size(), U'\0');
  std::size_t out = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      text[out++] = lead;
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The allowed range of the second byte; later bytes are always 80..BF.
    // Narrowing it after E0, ED, F0 and F4 is what rules out overlongs,
    // surrogates and values above U+10FFFF at their first byte.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
      length = 2;
      codePoint = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      length = 3;
      codePoint = lead & 0x0f;
      if (lead == 0xe0) secondLow = 0xa0;   // no overlongs
      if (lead == 0xed) secondHigh = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      length = 4;
      codePoint = lead & 0x07;
      if (lead == 0xf0) secondLow = 0x90;   // no overlongs
      if (lead == 0xf4) secondHigh = 0x8f;  // nothing above U+10FFFF
    } else {
      text[out++] = kReplacementCharacter;
      ++i;
      continue;
    }
    std::size_t taken = 1;
    while (taken < length && i + taken < bytes.size()) {
      const auto next = static_cast<unsigned char>(bytes[i + taken]);
      const unsigned char low = taken == 1 ? secondLow : 0x80;
      const unsigned char high = taken == 1 ? secondHigh : 0xbf;
      if (next < low || next > high) break;
      codePoint = (codePoint << 6) | (next & 0x3f);
      ++taken;
    }
    text[out++] = taken == length ? codePoint : kReplacementCharacter;
    i += taken;
  }
  text.resize(out);
  return text;
}

}  // namespace engine
