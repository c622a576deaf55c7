#pragma once
// Seeded makers of random Hindi-like texts for the Hindi conversion's tests
// and benchmark: words built like Devanagari syllables (conjuncts, rephs,
// short-i signs, nuktas, signs), and strings of random code points weighted
// towards the characters the conversion treats specially. The same seed gives
// the same texts on every machine (std::mt19937 and our own draws; the
// standard distributions are not the same everywhere).

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "engine/Utf8.h"

namespace random_hindi {

class TextMaker {
 public:
  explicit TextMaker(std::uint32_t seed) : mRandom(seed) {}

  // One word: one to four syllables, now and then with punctuation or a
  // quote around it, as the question bank writes them.
  std::string Word() {
    std::u32string word;
    if (Chance(8)) word += Pick(kOpeners);
    const std::uint32_t syllables = 1 + Below(4);
    for (std::uint32_t i = 0; i < syllables; ++i) AppendSyllable(word);
    if (Chance(8)) word += Pick(kClosers);
    return engine::Utf8Encode(word);
  }

  // Up to `maxLength` code points, mostly from the Devanagari block and the
  // characters the conversion moves or replaces, some from anywhere in
  // Unicode (never a surrogate, which UTF-8 cannot hold).
  std::string CodePoints(std::uint32_t maxLength) {
    std::u32string text;
    const std::uint32_t length = Below(maxLength + 1);
    for (std::uint32_t i = 0; i < length; ++i) {
      const std::uint32_t kind = Below(100);
      if (kind < 55) {
        text.push_back(static_cast<char32_t>(0x0900 + Below(0x80)));
      } else if (kind < 80) {
        text.push_back(Pick(kSpecial));
      } else if (kind < 90) {
        text.push_back(static_cast<char32_t>(0x20 + Below(0x5f)));  // printable ASCII
      } else if (kind < 96) {
        text.push_back(static_cast<char32_t>(0xa0 + Below(0x2100 - 0xa0)));  // Latin-1 to the quotes
      } else {
        char32_t c = 0;
        do {
          c = static_cast<char32_t>(Below(0x110000));
        } while (c >= 0xd800 && c <= 0xdfff);
        text.push_back(c);
      }
    }
    return engine::Utf8Encode(text);
  }

 private:
  // Consonants क..ह and the precomposed nukta letters.
  char32_t Consonant() {
    if (Chance(12)) return static_cast<char32_t>(0x0958 + Below(8));
    return static_cast<char32_t>(0x0915 + Below(0x0939 - 0x0915 + 1));
  }

  void AppendSyllable(std::u32string& word) {
    if (Chance(10)) {  // an independent vowel
      word.push_back(static_cast<char32_t>(0x0905 + Below(0x0914 - 0x0905 + 1)));
    } else {
      if (Chance(7)) word += U"\x0930\x094d";  // a reph
      const std::uint32_t consonants = Chance(4) ? 2 + Below(2) : 1;
      for (std::uint32_t i = 0; i < consonants; ++i) {
        if (i > 0) word.push_back(U'\x094d');
        word.push_back(Chance(6) ? Pick(kConjunctMembers) : Consonant());
        if (Chance(15)) word.push_back(U'\x093c');  // a nukta after the consonant
      }
      if (Chance(12)) word.push_back(U'\x094d');  // a dead consonant
      if (Chance(3)) word.push_back(Chance(3) ? U'\x093f' : Pick(kVowelSigns));
    }
    if (Chance(6)) word.push_back(Pick(kNasals));
  }

  static constexpr std::u32string_view kConjunctMembers = U"\x0930\x0924\x0915\x0937\x0926\x092f\x0935\x091e\x0939";
  static constexpr std::u32string_view kVowelSigns =
      U"\x093e\x0940\x0941\x0942\x0943\x0945\x0947\x0948\x0949\x094b\x094c";
  static constexpr std::u32string_view kNasals = U"\x0902\x0901\x0903:";
  static constexpr std::u32string_view kOpeners = U"'\"(\x2018\x201c";
  static constexpr std::u32string_view kClosers = U"'\")?,.-\x0964\x2019\x201d";
  // What the reordering steps look for and write, the table's punctuation,
  // and the font codes that could be mistaken for input.
  static constexpr std::u32string_view kSpecial =
      U"\x093f\x093f\x093f\x094d\x094d\x094d\x0930\x0930\x093c\x0924 ' \"  ::fZx()=?-,.{}\x00b5~^*\x00ab\x2018\x2019"
      U"\x201c\x201d+k";

  std::uint32_t Below(std::uint32_t bound) { return bound == 0 ? 0 : static_cast<std::uint32_t>(mRandom() % bound); }
  bool Chance(std::uint32_t oneIn) { return Below(oneIn) == 0; }
  char32_t Pick(std::u32string_view from) { return from[Below(static_cast<std::uint32_t>(from.size()))]; }

  std::mt19937 mRandom;
};

}  // namespace random_hindi
