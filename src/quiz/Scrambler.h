#pragma once
// The anagram of a SCRAMBLED question's answer: its letters in a random
// order, one tile each, shown above the map as a clue.
//
// A tile holds one letter as the player reads it. In English that is one
// character (with any combining accent). In Hindi it is one akshara: a
// consonant with its conjuncts (virama + consonant), nukta, vowel sign and
// nasal or visarga sign, or an independent vowel with its signs. Scrambling
// raw Devanagari characters would tear vowel signs off their letters and
// leave tiles that cannot be drawn (a lone "ि" or "्"), so Hindi answers are
// scrambled by akshara.
//
// The rules of the game's anagram:
//   - an answer with a space is split at every space; the first two words
//     are scrambled separately and joined by one space tile; later words are
//     not shown (the row has room for two words);
//   - each word's letters stay in that word and keep their number;
//   - English letters are shown in upper case;
//   - the scrambled order is never the answer's own order when another order
//     exists ("Assam" can come back as "SMASA", never "ASSAM"; "AA" stays).
//
// The order comes from the game's shared random generator (engine::Random):
// every letter gets a fresh 128-bit random key and the letters are sorted by
// their keys, a uniformly random order. Tests seed the generator.
//
// Pure functions on UTF-8 text; main thread (the shared generator).

#include <string>
#include <string_view>
#include <vector>

class Scrambler {
 public:
  // The tile texts of a scrambled answer: one letter (or akshara) each, " "
  // for the space between the two words. Unicode, not yet converted for the
  // Hindi display font.
  using Tiles = std::vector<std::string>;

  // The answer's letters in reading order: one entry per character, a
  // combining mark kept with the character before it, a Devanagari akshara
  // kept whole. Spaces are letters too here.
  static Tiles SplitIntoLetters(std::string_view text);

  // The answer as stored in the question bank (not font-converted),
  // scrambled as described above. An empty answer gives no tiles.
  static Tiles ScrambleAnswer(std::string_view answerText);

  // The first two words of the answer, in upper case, as tiles in their own
  // order: what ScrambleAnswer never returns when another order exists.
  static Tiles UnscrambledTiles(std::string_view answerText);

  // The tiles as drawn: each converted on its own for the Krutidev display
  // font when `hindi` (a whole akshara converts to whole glyph codes), as
  // they are otherwise.
  static Tiles TilesForDisplay(const Tiles& tiles, bool hindi);

  // The tiles run together, for the log and for comparisons.
  static std::string Join(const Tiles& tiles);

  // English upper case of one tile: ASCII and Latin-1 letters; Devanagari
  // and everything else as it is.
  static std::string ToUpper(std::string_view letter);
};
