// The scrambled answer: letters (Hindi aksharas) kept whole, each word's
// letters kept in that word, upper case, the first two words only, and never
// the answer's own order when another order exists.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "quiz/Scrambler.h"
#include "shell/UnicodeToKrutidev.h"

namespace {

using Tiles = Scrambler::Tiles;

// The tiles cut at the space tiles.
std::vector<Tiles> Words(const Tiles& tiles) {
  // Starting with one empty word means that tiles without a space give one word, and an empty list
  // gives one empty word rather than none.
  std::vector<Tiles> words(1);
  for (const std::string& tile : tiles) {
    if (tile == " ")
      words.emplace_back();
    else
      words.back().push_back(tile);
  }
  return words;
}

// Works on its own copy. Two words are equal after sorting exactly when they hold the same letters
// the same number of times.
Tiles Sorted(Tiles tiles) {
  std::sort(tiles.begin(), tiles.end());
  return tiles;
}

struct SplitCase {
  const char* text;
  Tiles letters;
};

TEST(ScramblerSplit, LettersAndAksharasStayWhole) {
  // A tile may be several code points: vowel signs, the nukta and consonants joined by a virama
  // stay with their syllable, so "त्रिपुरा" gives three tiles. Splitting keeps the case and turns
  // a space into a tile of its own; empty text gives no tiles.
  const std::vector<SplitCase> cases = {
      {"Assam", {"A", "s", "s", "a", "m"}},
      {"Tapi River", {"T", "a", "p", "i", " ", "R", "i", "v", "e", "r"}},
      {"Cafe\xCC\x81", {"C", "a", "f", "e\xCC\x81"}},  // e + combining acute
      {"त्रिपुरा", {"त्रि", "पु", "रा"}},
      {"लद्दाख", {"ल", "द्दा", "ख"}},
      {"मिज़ोरम", {"मि", "ज़ो", "र", "म"}},
      {"कर्नाटक", {"क", "र्ना", "ट", "क"}},
      {"पंजाब", {"पं", "जा", "ब"}},
      {"यमुना नदी", {"य", "मु", "ना", " ", "न", "दी"}},
      {"ओडिशा", {"ओ", "डि", "शा"}},
      {"", {}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Scrambler::SplitIntoLetters(c.text), c.letters) << c.text;
}

TEST(ScramblerSplit, EnglishTilesAreUpperCase) {
  EXPECT_EQ(Scrambler::ToUpper("a"), "A");
  EXPECT_EQ(Scrambler::ToUpper("Z"), "Z");
  EXPECT_EQ(Scrambler::ToUpper("\xC3\xA9"), "\xC3\x89");  // é -> É
  EXPECT_EQ(Scrambler::ToUpper("\xC3\xB7"), "\xC3\xB7");  // ÷ has no capital
  EXPECT_EQ(Scrambler::ToUpper("कि"), "कि");
  // The third word is dropped together with the space before it, leaving ten tiles.
  EXPECT_EQ(Scrambler::UnscrambledTiles("Tamil Nadu Park"), (Tiles{"T", "A", "M", "I", "L", " ", "N", "A", "D", "U"}));
}

// shownWords counts the words left after the cut to two, so a three-word answer also expects 2.
struct ScrambleCase {
  const char* answer;
  int shownWords;
};

class ScrambleAnswerTest : public ::testing::TestWithParam<ScrambleCase> {};

TEST_P(ScrambleAnswerTest, KeepsEachWordsLettersAndNeverTheOwnOrder) {
  const ScrambleCase& c = GetParam();
  const Tiles unscrambled = Scrambler::UnscrambledTiles(c.answer);
  const std::vector<Tiles> ownWords = Words(unscrambled);
  ASSERT_EQ(static_cast<int>(ownWords.size()), c.shownWords);
  // Many seeds are needed because short answers have few orders: "AB" has just two, so a scrambler
  // able to return the answer's own order would soon do so here.
  for (int seed = 0; seed < 300; ++seed) {
    engine::Random::InitState(seed);
    const Tiles scrambled = Scrambler::ScrambleAnswer(c.answer);
    const std::vector<Tiles> words = Words(scrambled);
    // The counts must match before the loop uses one index for both lists.
    ASSERT_EQ(words.size(), ownWords.size()) << c.answer << " seed " << seed;
    for (size_t w = 0; w < words.size(); ++w)
      ASSERT_EQ(Sorted(words[w]), Sorted(ownWords[w])) << c.answer << " word " << w << " seed " << seed;
    // Compares the whole answer, not each word. In "A Bc" the first word cannot change, so the
    // second has to; with longer words, one may keep its order if the other differs.
    ASSERT_NE(scrambled, unscrambled) << c.answer << " seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ScrambleAnswerTest,
                         ::testing::Values(ScrambleCase{"Assam", 1}, ScrambleCase{"AB", 1}, ScrambleCase{"AAAB", 1},
                                           ScrambleCase{"Tamil Nadu", 2}, ScrambleCase{"Yamuna River", 2},
                                           ScrambleCase{"Sundarbans National Park", 2}, ScrambleCase{"A Bc", 2},
                                           ScrambleCase{"त्रिपुरा", 1}, ScrambleCase{"मिज़ोरम", 1},
                                           ScrambleCase{"यमुना नदी", 2}, ScrambleCase{"सुंदरबन राष्ट्रीय उद्यान", 2}));

TEST(ScrambleAnswer, AnAnswerWithNoOtherOrderComesBackAsItIs) {
  // Each word here is a single tile or repeats one letter, and letters never cross words, so no
  // other order exists. The expected value is in upper case: "aa" comes back as two "A" tiles.
  for (const char* answer : {"A", "aa", "AA BB", "दी"}) {
    engine::Random::InitState(7);
    EXPECT_EQ(Scrambler::ScrambleAnswer(answer), Scrambler::UnscrambledTiles(answer)) << answer;
  }
  EXPECT_TRUE(Scrambler::ScrambleAnswer("").empty());
}

TEST(ScrambleAnswer, DrawsManyDifferentOrders) {
  // The set drops repeated orders, so its size counts the different ones. "Punjab" has six
  // different letters, hence 6! = 720 orders in all.
  std::set<Tiles> seen;
  for (int seed = 0; seed < 200; ++seed) {
    engine::Random::InitState(seed);
    seen.insert(Scrambler::ScrambleAnswer("Punjab"));
  }
  // 719 orders other than the answer's own: 200 fair draws see well over 100.
  EXPECT_GT(seen.size(), 100u);
}

TEST(ScrambleAnswer, TheSameSeedGivesTheSameOrder) {
  engine::Random::InitState(42);
  const Tiles first = Scrambler::ScrambleAnswer("Meghalaya");
  // Seeding again is essential: the first scramble has already drawn from the shared generator, so
  // the second would otherwise continue from a later state.
  engine::Random::InitState(42);
  EXPECT_EQ(Scrambler::ScrambleAnswer("Meghalaya"), first);
}

TEST(ScramblerDisplay, HindiTilesAreConvertedOneAksharaAtATime) {
  const Tiles tiles = {"त्रि", "पु", "रा", " ", "र्ना"};
  const Tiles shown = Scrambler::TilesForDisplay(tiles, true);
  // Guards the indexing below, which reads up to shown[4].
  ASSERT_EQ(shown.size(), tiles.size());
  // The first four tiles, the space included, must match the converter's output for that tile
  // alone; the fifth is compared with a fixed string.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(shown[i], UnicodeToKrutidev::UnicodeToKrutiDev(tiles[i]));
  // A tile that begins with a reph shows it over its syllable, as in the word.
  EXPECT_EQ(shown[4], "ukZ");
  // Whole aksharas convert the way the whole word does: the short-i sign
  // and the reph land inside their own tile.
  for (const char* word : {"त्रिपुरा", "कर्नाटक", "मिज़ोरम", "सिक्किम", "दार्जिलिंग", "उत्तराखंड"}) {
    const Tiles letters = Scrambler::SplitIntoLetters(word);
    EXPECT_EQ(Scrambler::Join(Scrambler::TilesForDisplay(letters, true)), UnicodeToKrutidev::UnicodeToKrutiDev(word))
        << word;
  }
  // With the flag false the tiles pass through unchanged.
  EXPECT_EQ(Scrambler::TilesForDisplay({"A", "B"}, false), (Tiles{"A", "B"}));
}

}  // namespace
