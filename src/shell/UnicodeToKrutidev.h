#pragma once
// Converts Unicode Devanagari text into the character codes of the Krutidev
// display font that the game draws Hindi with. That font puts its glyphs on
// Latin and Latin-1 code positions and expects two signs in visual order: the
// short-i sign (ि) before its consonant or conjunct, and the reph (र् before a
// consonant) after the syllable it crowns. The conversion moves those two,
// turns straight quotes into the font's curly-quote codes, then substitutes
// every Devanagari sequence by its font codes through a fixed table, in order.
//
// Texts are UTF-8 on both sides. The conversion works on code points: a
// character moved by the reordering is a whole code point, never a byte of
// one. Invalid UTF-8 never stops it: each maximal ill-formed byte sequence is
// replaced by U+FFFD (the replacement character), so the result is always
// valid UTF-8.
//
// Callers convert a text only when the current language is "Hindi" (see
// Translation, which keeps recent conversions in UnicodeToKrutidevCache).
// Pure functions of their input; the table never changes. The substitution
// gives what one replace-all per table entry in order gives, in one pass over
// the text (a tree of the table's sequences, built once from it).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class UnicodeToKrutidev {
 public:
  static constexpr std::size_t kTableSize = 170;

  // The substitution table, paired by index: every `array_one[i]` (Unicode)
  // is replaced by `array_two[i]` (font codes), entry 0 first. Longer
  // sequences come before their prefixes and punctuation comes first, so the
  // order is part of the table. The short-i sign has no entry: the
  // reordering has already turned it into "f".
  static const std::array<std::u32string_view, kTableSize> array_one;
  static const std::array<std::u32string_view, kTableSize> array_two;

  // One replacement of the substitution step: every `unicode` sequence
  // becomes `fontCodes`.
  struct Replacement {
    std::u32string_view unicode;
    std::u32string_view fontCodes;
  };

  // The forms the table alone draws wrongly, and what the game adds to it.
  //
  // The consonants whose nukta the table drops (क़ ख़ ग़ ज़ फ़ य़), and the one
  // code point each stands for while the text is reordered and substituted:
  // the precomposed letter, so that a short-i or a reph treats it as one
  // consonant.
  struct NuktaLetter {
    char32_t consonant;
    char32_t precomposed;
  };
  static constexpr char32_t kNukta = U'\x093c';
  static const std::array<NuktaLetter, 6> nukta_letters;
  // त्र् before another consonant (त्र्य) is a half conjunct, not a reph: it
  // becomes its font code before the reph step can take its र्.
  static constexpr Replacement kHalfTra = {U"\x0924\x094d\x0930\x094d", U"\x00ab"};
  // Entries the game adds to the table, each applied just before the table's
  // entry `before`, so that the ones before it cannot feed it and it feeds
  // none of the later ones.
  struct AddedEntry {
    std::size_t before;
    Replacement replacement;
  };
  static const std::array<AddedEntry, 16> added_entries;

  // The signs that stay with the syllable a reph moves behind:
  // ा ि ी ु ू ृ े ै ो ौ ं, the ASCII colon, ँ ॅ.
  static constexpr std::u32string_view kSyllableSigns =
      U"\x093e\x093f\x0940\x0941\x0942\x0943\x0947\x0948\x094b\x094c\x0902\x003a\x0901\x0945";

  // The whole substitution step in the order it is applied: the table's
  // entries, each added entry just before the table entry it must precede.
  static const std::vector<Replacement>& SubstitutionOrder();

  // The text converted for the Krutidev font; the argument is not changed.
  static std::string UnicodeToKrutiDev(const std::string& unicode_substring);

  // `Source` with its first occurrence of `Find` removed and `Replace`
  // inserted at that index, or `Source` unchanged when `Find` does not occur.
  // Works on the bytes as given (UTF-8 needles only ever match at character
  // boundaries of UTF-8 text), so invalid bytes are kept as they are. An
  // empty `Find` counts as not occurring.
  static std::string ReplaceFirstOccurrence(const std::string& Source, const std::string& Find,
                                            const std::string& Replace);
};
