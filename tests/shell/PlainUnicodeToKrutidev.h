#pragma once
// The Hindi display conversion written the plain way: the steps one after the
// other on the UTF-8 bytes, each a search and a replace-all over the whole
// text that makes a new string, and the substitution one replace-all for
// every entry of the table (and every entry the game adds), in order, each
// repeated while its sequence still occurs.
//
// It is the reference the game's UnicodeToKrutidev is checked against (same
// bytes out for every input) and the peer it is measured beside in bench/.
// It reads the game's table data, not a copy of it, but none of the
// structures the game's converter derives from that data.
//
// Input: valid UTF-8 (the game's converter first replaces ill-formed bytes
// by U+FFFD; give this one the text after that, see Sanitized).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Utf8.h"
#include "shell/UnicodeToKrutidev.h"

namespace plain_krutidev {

inline std::string Utf8(std::u32string_view text) { return engine::Utf8Encode(text); }

// The text as the game's converter reads it: each ill-formed byte sequence
// replaced by U+FFFD.
inline std::string Sanitized(std::string_view bytes) { return engine::Utf8Encode(engine::Utf8Decode(bytes)); }

// The standard replace-all: left to right, without overlaps.
inline std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replace) {
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
    result.append(text, from, at - from);
    result.append(replace);
    from = at + find.size();
  }
  result.append(text, from);
  return result;
}

inline void ReplaceFirst(std::string& text, const std::string& find, const std::string& replace) {
  const std::size_t at = text.find(find);
  if (at != std::string::npos) text.replace(at, find.size(), replace);
}

inline bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

// Where the character that ends at byte `end` begins.
inline std::size_t CharacterBefore(const std::string& text, std::size_t end) {
  std::size_t start = end - 1;
  while (start > 0 && IsContinuationByte(text[start])) --start;
  return start;
}

// Where the character that begins at byte `start` ends.
inline std::size_t CharacterAfter(const std::string& text, std::size_t start) {
  std::size_t end = start + 1;
  while (end < text.size() && IsContinuationByte(text[end])) ++end;
  return end;
}

inline void CurlQuotes(std::string& text, const std::string& straight, const std::string& opening,
                       const std::string& closing) {
  while (text.find(straight) != std::string::npos) {
    ReplaceFirst(text, straight, opening);
    ReplaceFirst(text, straight, closing);
  }
}

inline void MoveShortISigns(std::string& text) {
  const std::string shortI = Utf8(U"\x093f");
  const std::string halant = Utf8(U"\x094d");
  std::size_t p = text.find(shortI);
  while (p != std::string::npos) {
    if (p == 0) {  // nothing before it to move over
      p = text.find(shortI, 1);
      continue;
    }
    const std::size_t consonantAt = CharacterBefore(text, p);
    const std::string consonant = text.substr(consonantAt, p - consonantAt);
    text = ReplaceAll(text, consonant + shortI, "f" + consonant);
    std::size_t q = consonantAt;  // where the "f" now stands
    // On over every half consonant before it, while there is one.
    while (q > halant.size() && text.compare(q - halant.size(), halant.size(), halant) == 0) {
      const std::size_t halfAt = CharacterBefore(text, q - halant.size());
      const std::string half = text.substr(halfAt, q - halant.size() - halfAt);
      text = ReplaceAll(text, half + halant + "f", "f" + half + halant);
      q = halfAt;
    }
    p = text.find(shortI, q + 1);
  }
}

inline bool IsSyllableSign(const std::string& character) {
  const std::u32string decoded = engine::Utf8Decode(character);
  return decoded.size() == 1 && UnicodeToKrutidev::kSyllableSigns.find(decoded[0]) != std::u32string_view::npos;
}

inline void MoveRephs(std::string& text) {
  const std::string reph = Utf8(U"\x0930\x094d");
  std::size_t p = text.find(reph);
  while (p != std::string::npos && p > 0 && p + reph.size() < text.size()) {
    const std::size_t syllableAt = p + reph.size();
    std::size_t syllableEnd = CharacterAfter(text, syllableAt);
    while (syllableEnd < text.size()) {
      const std::size_t next = CharacterAfter(text, syllableEnd);
      if (!IsSyllableSign(text.substr(syllableEnd, next - syllableEnd))) break;
      syllableEnd = next;
    }
    const std::string syllable = text.substr(syllableAt, syllableEnd - syllableAt);
    text = ReplaceAll(text, reph + syllable, syllable + "Z");
    p = text.find(reph);
  }
}

// The substitution step's replacements as UTF-8, in order: for each table
// entry, the entries added before it, then the entry itself.
inline const std::vector<std::pair<std::string, std::string>>& Passes() {
  static const std::vector<std::pair<std::string, std::string>> passes = [] {
    std::vector<std::pair<std::string, std::string>> list;
    for (std::size_t i = 0; i < UnicodeToKrutidev::kTableSize; ++i) {
      for (const UnicodeToKrutidev::AddedEntry& added : UnicodeToKrutidev::added_entries)
        if (added.before == i) list.emplace_back(Utf8(added.replacement.unicode), Utf8(added.replacement.fontCodes));
      list.emplace_back(Utf8(UnicodeToKrutidev::array_one[i]), Utf8(UnicodeToKrutidev::array_two[i]));
    }
    return list;
  }();
  return passes;
}

// The nukta letters as UTF-8 pairs (consonant and nukta, precomposed letter).
inline const std::vector<std::pair<std::string, std::string>>& NuktaLetters() {
  static const std::vector<std::pair<std::string, std::string>> letters = [] {
    std::vector<std::pair<std::string, std::string>> list;
    for (const UnicodeToKrutidev::NuktaLetter& letter : UnicodeToKrutidev::nukta_letters) {
      const char32_t decomposed[] = {letter.consonant, UnicodeToKrutidev::kNukta};
      list.emplace_back(Utf8(std::u32string_view(decomposed, 2)), Utf8(std::u32string_view(&letter.precomposed, 1)));
    }
    return list;
  }();
  return letters;
}

inline std::string UnicodeToKrutiDev(std::string_view unicode) {
  static const std::string halfTra = Utf8(UnicodeToKrutidev::kHalfTra.unicode);
  static const std::string halfTraCode = Utf8(UnicodeToKrutidev::kHalfTra.fontCodes);
  std::string text(unicode);
  CurlQuotes(text, "'", "^", "*");
  CurlQuotes(text, "\"", Utf8(U"\x00de"), Utf8(U"\x00df"));
  for (const auto& [decomposed, precomposed] : NuktaLetters()) text = ReplaceAll(text, decomposed, precomposed);
  MoveShortISigns(text);
  text = ReplaceAll(text, halfTra, halfTraCode);
  text += "  ";
  MoveRephs(text);
  for (int i = 0; i < 2 && !text.empty(); ++i) text.erase(CharacterBefore(text, text.size()));
  for (const auto& [find, replace] : Passes()) {
    while (text.find(find) != std::string::npos) text = ReplaceAll(text, find, replace);
  }
  return text;
}

}  // namespace plain_krutidev
