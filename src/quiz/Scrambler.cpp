#include "quiz/Scrambler.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "engine/Random.h"
#include "engine/Utf8.h"
#include "shell/UnicodeToKrutidev.h"

namespace {

// A rejected draw (the answer's own order) is drawn again this many times;
// then two letters are swapped instead, so a word like "AAAAAB" still ends.
constexpr int kRedrawsBeforeSwap = 16;

bool IsDevanagariConsonant(char32_t c) {
  return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F) || (c >= 0x0978 && c <= 0x097F);
}
constexpr char32_t kVirama = 0x094D;
constexpr const char* kRephUtf8 = "\u0930\u094D";  // र्

// A letter that ends in a virama (or a virama and a joiner) takes the next
// consonant into a conjunct.
bool EndsInVirama(const std::u32string& letter) {
  size_t end = letter.size();
  if (end > 0 && (letter[end - 1] == 0x200C || letter[end - 1] == 0x200D)) --end;
  return end > 0 && letter[end - 1] == kVirama;
}

// Marks that belong to the letter before them: nukta, vowel signs,
// candrabindu, anusvara, visarga, the joiners, and the general combining
// accents of Latin text.
bool AttachesToPreviousLetter(char32_t c) {
  return (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x093C) || (c >= 0x093E && c <= 0x094C) ||
         (c >= 0x094E && c <= 0x094F) || (c >= 0x0951 && c <= 0x0957) || (c >= 0x0962 && c <= 0x0963) || c == 0x200C ||
         c == 0x200D || (c >= 0x0300 && c <= 0x036F);
}

std::vector<std::string> SplitAtSpaces(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t space = text.find(' ', start);
    pieces.emplace_back(text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    if (space == std::string_view::npos) return pieces;
    start = space + 1;
  }
}

// The words the row shows: the first two pieces at most.
std::vector<Scrambler::Tiles> ShownWords(std::string_view answerText) {
  std::vector<Scrambler::Tiles> words;
  for (const std::string& piece : SplitAtSpaces(answerText)) {
    if (words.size() == 2) break;
    Scrambler::Tiles letters = Scrambler::SplitIntoLetters(piece);
    for (std::string& letter : letters) letter = Scrambler::ToUpper(letter);
    words.push_back(std::move(letters));
  }
  return words;
}

Scrambler::Tiles JoinWords(const std::vector<Scrambler::Tiles>& words) {
  Scrambler::Tiles tiles;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) tiles.emplace_back(" ");
    tiles.insert(tiles.end(), words[i].begin(), words[i].end());
  }
  return tiles;
}

// A fresh 128-bit key per letter, letters ordered by key.
Scrambler::Tiles Shuffled(const Scrambler::Tiles& letters) {
  using Key = std::array<std::uint32_t, 4>;
  std::vector<std::pair<Key, const std::string*>> keyed;
  keyed.reserve(letters.size());
  for (const std::string& letter : letters) {
    Key key{};
    for (std::uint32_t& part : key) part = engine::Random::NextUInt();
    keyed.emplace_back(key, &letter);
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Scrambler::Tiles shuffled;
  shuffled.reserve(keyed.size());
  for (const auto& entry : keyed) shuffled.push_back(*entry.second);
  return shuffled;
}

bool HasTwoDifferentLetters(const Scrambler::Tiles& word) {
  return std::adjacent_find(word.begin(), word.end(), std::not_equal_to<>()) != word.end();
}

}  // namespace

Scrambler::Tiles Scrambler::SplitIntoLetters(std::string_view text) {
  const std::u32string chars = engine::Utf8Decode(text);
  Tiles letters;
  std::u32string current;
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    const bool joinsCurrent =
        !current.empty() && (AttachesToPreviousLetter(c) ||
                             // A consonant after a virama makes a conjunct with the letter before.
                             (IsDevanagariConsonant(c) && EndsInVirama(current)) || c == kVirama);
    if (!joinsCurrent && !current.empty()) {
      letters.push_back(engine::Utf8Encode(current));
      current.clear();
    }
    current.push_back(c);
  }
  if (!current.empty()) letters.push_back(engine::Utf8Encode(current));
  return letters;
}

Scrambler::Tiles Scrambler::UnscrambledTiles(std::string_view answerText) {
  if (answerText.empty()) return {};
  return JoinWords(ShownWords(answerText));
}

Scrambler::Tiles Scrambler::ScrambleAnswer(std::string_view answerText) {
  if (answerText.empty()) return {};
  const std::vector<Tiles> words = ShownWords(answerText);
  const bool anotherOrderExists = std::any_of(words.begin(), words.end(), HasTwoDifferentLetters);

  std::vector<Tiles> scrambled;
  for (int draw = 0; draw <= kRedrawsBeforeSwap; ++draw) {
    scrambled.clear();
    for (const Tiles& word : words) scrambled.push_back(Shuffled(word));
    if (!anotherOrderExists || scrambled != words) return JoinWords(scrambled);
  }
  // Still the answer's own order: swap the first letter of the first word
  // that can change with the first letter unlike it.
  for (Tiles& word : scrambled) {
    if (!HasTwoDifferentLetters(word)) continue;
    const auto unlike = std::find_if(word.begin(), word.end(), [&](const std::string& l) { return l != word.front(); });
    std::iter_swap(word.begin(), unlike);
    break;
  }
  return JoinWords(scrambled);
}

Scrambler::Tiles Scrambler::TilesForDisplay(const Tiles& tiles, bool hindi) {
  if (!hindi) return tiles;
  Tiles shown;
  shown.reserve(tiles.size());
  for (const std::string& tile : tiles) {
    // The conversion leaves a reph at the very start of a text where it is
    // (only a reph behind something moves over its syllable), and a tile
    // like "र्ना" begins with one: convert it behind a space, then drop it.
    if (tile.rfind(kRephUtf8, 0) == 0) {
      std::string converted = UnicodeToKrutidev::UnicodeToKrutiDev(" " + tile);
      if (!converted.empty() && converted.front() == ' ') converted.erase(0, 1);
      shown.push_back(std::move(converted));
    } else {
      shown.push_back(UnicodeToKrutidev::UnicodeToKrutiDev(tile));
    }
  }
  return shown;
}

std::string Scrambler::Join(const Tiles& tiles) {
  std::string joined;
  for (const std::string& tile : tiles) joined += tile;
  return joined;
}

std::string Scrambler::ToUpper(std::string_view letter) {
  std::u32string chars = engine::Utf8Decode(letter);
  for (char32_t& c : chars) {
    if (c >= U'a' && c <= U'z') c -= 0x20;
    // Latin-1 lower-case letters à..þ (not ÷) sit 0x20 above their capitals.
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
      c -= 0x20;
  }
  return engine::Utf8Encode(chars);
}
