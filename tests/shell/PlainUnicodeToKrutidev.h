#pragma once
// The Hindi display conversion written the plain way: the text decoded to
// code points, then the steps one after the other, each a search and a
// replace-all over the whole text that makes a new string, and the
// substitution one replace-all for every entry of the table (and every entry
// the game adds), in order, each repeated while its sequence still occurs.
//
// It is the reference the game's UnicodeToKrutidev is checked against (same
// bytes out for every input) and the peer it is measured beside in bench/.
// It reads the game's table data, not a copy of it, but none of the
// structures the game's converter derives from that data. (Written on the
// UTF-8 bytes instead, the same steps are about 3× slower still: the first
// byte of every Devanagari needle, E0, matches at every Devanagari character.)

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Utf8.h"
#include "shell/UnicodeToKrutidev.h"

namespace plain_krutidev {

// The standard replace-all: left to right, without overlaps.
inline std::u32string ReplaceAll(std::u32string_view text, std::u32string_view find, std::u32string_view replace) {
  std::u32string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::u32string_view::npos; at = text.find(find, from)) {
    result.append(text.substr(from, at - from));
    result.append(replace);
    from = at + find.size();
  }
  result.append(text.substr(from));
  return result;
}

inline void ReplaceFirst(std::u32string& text, std::u32string_view find, std::u32string_view replace) {
  const std::size_t at = text.find(find);
  if (at != std::u32string::npos) text.replace(at, find.size(), replace);
}

inline void CurlQuotes(std::u32string& text, std::u32string_view straight, std::u32string_view opening,
                       std::u32string_view closing) {
  while (text.find(straight) != std::u32string::npos) {
    ReplaceFirst(text, straight, opening);
    ReplaceFirst(text, straight, closing);
  }
}

inline void MoveShortISigns(std::u32string& text) {
  constexpr char32_t kShortI = U'\x093f';
  constexpr char32_t kHalant = U'\x094d';
  std::size_t p = text.find(kShortI);
  while (p != std::u32string::npos) {
    if (p == 0) {  // nothing before it to move over
      p = text.find(kShortI, 1);
      continue;
    }
    const char32_t consonant = text[p - 1];
    text = ReplaceAll(text, std::u32string{consonant, kShortI}, std::u32string{U'f', consonant});
    std::size_t q = p - 1;  // where the "f" now stands
    // On over every half consonant before it, while there is one.
    while (q > 1 && text[q - 1] == kHalant) {
      const char32_t half = text[q - 2];
      text = ReplaceAll(text, std::u32string{half, kHalant, U'f'}, std::u32string{U'f', half, kHalant});
      q -= 2;
    }
    p = text.find(kShortI, q + 1);
  }
}

inline void MoveRephs(std::u32string& text) {
  constexpr std::u32string_view kReph = U"\x0930\x094d";
  std::size_t p = text.find(kReph);
  while (p != std::u32string::npos && p > 0 && p + kReph.size() < text.size()) {
    const std::size_t syllableAt = p + kReph.size();
    std::size_t syllableEnd = syllableAt + 1;
    while (syllableEnd < text.size() &&
           UnicodeToKrutidev::kSyllableSigns.find(text[syllableEnd]) != std::u32string_view::npos) {
      ++syllableEnd;
    }
    const std::u32string syllable = text.substr(syllableAt, syllableEnd - syllableAt);
    text = ReplaceAll(text, std::u32string(kReph) + syllable, syllable + U"Z");
    p = text.find(kReph);
  }
}

inline void ReplaceWhileFound(std::u32string& text, std::u32string_view find, std::u32string_view replace) {
  while (text.find(find) != std::u32string::npos) text = ReplaceAll(text, find, replace);
}

inline std::string UnicodeToKrutiDev(std::string_view unicode) {
  std::u32string text = engine::Utf8Decode(unicode);
  CurlQuotes(text, U"'", U"^", U"*");
  CurlQuotes(text, U"\"", U"\x00de", U"\x00df");
  for (const UnicodeToKrutidev::NuktaLetter& letter : UnicodeToKrutidev::nukta_letters)
    text = ReplaceAll(text, std::u32string{letter.consonant, UnicodeToKrutidev::kNukta},
                      std::u32string(1, letter.precomposed));
  MoveShortISigns(text);
  text = ReplaceAll(text, UnicodeToKrutidev::kHalfTra.unicode, UnicodeToKrutidev::kHalfTra.fontCodes);
  text += U"  ";
  MoveRephs(text);
  text.resize(text.size() < 2 ? 0 : text.size() - 2);
  for (std::size_t i = 0; i < UnicodeToKrutidev::kTableSize; ++i) {
    for (const UnicodeToKrutidev::AddedEntry& added : UnicodeToKrutidev::added_entries)
      if (added.before == i) ReplaceWhileFound(text, added.replacement.unicode, added.replacement.fontCodes);
    ReplaceWhileFound(text, UnicodeToKrutidev::array_one[i], UnicodeToKrutidev::array_two[i]);
  }
  return engine::Utf8Encode(text);
}

}  // namespace plain_krutidev
