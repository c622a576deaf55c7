#pragma once
// Test helpers for the Hindi conversion: cases are written as UTF-32
// literals (code points as the game's table lists them, or plain Devanagari),
// compared as the UTF-8 the converter works on, and shown as code points when
// a check fails.

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Utf8.h"

namespace krutidev_text {

inline std::string Utf8(std::u32string_view text) { return engine::Utf8Encode(text); }

// "U+0066 U+0064" for valid UTF-8; a byte that does not decode shows as "<xx>".
inline std::string CodePoints(std::string_view bytes) {
  std::string out;
  char buffer[16];
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    bool valid = length > 0 && i + length <= bytes.size();
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      valid = (next & 0xc0) == 0x80;
      c = (c << 6) | (next & 0x3f);
    }
    if (!out.empty()) out += ' ';
    if (valid) {
      std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
      i += length;
    } else {
      std::snprintf(buffer, sizeof buffer, "<%02x>", lead);
      ++i;
    }
    out += buffer;
  }
  return out;
}

}  // namespace krutidev_text
