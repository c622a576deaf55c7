#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "KrutidevText.h"
#include "shell/UnicodeToKrutidev.h"

namespace {

using krutidev_text::CodePoints;
using krutidev_text::Utf8;

struct ConversionCase {
  const char* what;
  std::u32string_view unicode;
  std::u32string_view fontCodes;
};

void ExpectConversions(const std::vector<ConversionCase>& cases) {
  for (const ConversionCase& c : cases) {
    const std::string converted = UnicodeToKrutidev::UnicodeToKrutiDev(Utf8(c.unicode));
    EXPECT_EQ(CodePoints(converted), CodePoints(Utf8(c.fontCodes))) << c.what;
  }
}

TEST(UnicodeToKrutidev, ConvertsTheWorkedCases) {
  ExpectConversions({
      {"short i after a consonant", U"\x0915\x093f", U"\x0066\x0064"},
      {"short i after a conjunct", U"\x0938\x094d\x0925\x093f", U"\x0066\x004c\x0046\x006b"},
      {"reph", U"\x0927\x0930\x094d\x092e", U"\x002f\x006b\x0065\x005a"},
      {"straight double quotes", U"\"\x092d\x093e\x0930\x0924\"", U"\x00de\x0048\x006b\x006b\x006a\x0072\x00df"},
  });
}

TEST(UnicodeToKrutidev, HandlesTheEdgeCases) {
  ExpectConversions({
      {"empty text", U"", U""},
      {"text without anything to convert", U"Play Now 123", U"Play Now 123"},
      {"brackets and question mark in English text", U"Why (really)?", U"Why \x00bcreally\x00bd\\"},
      {"the table's other punctuation", U"a-b, c. {=}", U"a&b] c- \x00bf\x00be\x00c0"},
      {"Latin x is a font code", U"box", U"bo\x00db"},
      // Both कि become fक at once; the search then starts behind the first,
      // so the second "f" stays behind the half consonant स्.
      {"same consonant with short i twice", U"किस्कि", U"fdLfd"},
      {"three-consonant conjunct before short i", U"स्त्रि", U"fL="},
      {"reph behind a consonant with several signs", U"\x0915\x0930\x094d\x0915\x0940\x0902",
       U"\x0064\x0064\x0068\x0061\x005a"},
      {"reph behind a consonant with candra e", U"कर्कॅ", U"ddWZ"},
      {"reph behind a consonant with candrabindu", U"कर्कँ", U"dd\x00a1Z"},
      {"an ASCII colon stays with the reph's syllable", U"कर्क:", U"dd:Z"},
      {"text that begins with a reph keeps all its rephs", U"र्कर्क", U"\x006a\x007e\x0064\x006a\x007e\x0064"},
      // The reph takes the first padding space as its syllable; removing the
      // padding then takes its "Z" and one space, so one space stays.
      {"reph at the very end", U"कर्", U"d "},
      {"five apostrophes", U"'''''", U"^*^*^"},
      {"apostrophes in a text", U"it's 'here'", U"it^s *here^"},
      {"three double quotes", U"\"a\"b\"",
       U"\x00de"
       U"a\x00df"
       U"b\x00de"},
      {"curly quotes", U"\x2018\x0915\x2019 \x201c\x0915\x201d",
       U"^d* \x00de"
       U"d\x00df"},
      {"halant before a space goes before the half forms", U"क् ख", U"d~ [k"},
  });
}

// Hand-checked against the table, step by step; each is a real word of the
// game's texts.
TEST(UnicodeToKrutidev, ConvertsRealWords) {
  ExpectConversions({
      {"plain consonants and signs", U"भारत", U"Hkkjr"},
      {"independent vowel", U"आगरा", U"vkxjk"},
      {"conjuncts क्ष and त्र", U"क्षेत्र", U"{ks="},
      {"half ष before ट्र", U"राष्ट्रीय", U"jk\"Vªh;"},
      {"conjunct द्व", U"द्वीप", U"}hi"},
      {"conjunct द्य", U"उद्यान", U"m|ku"},
      {"conjunct ज्ञ", U"ज्ञान", U"Kku"},
      {"conjunct श्र", U"श्रीनगर", U"Jhuxj"},
      {"short i at the start", U"दिल्ली", U"fnYyh"},
      {"short i after क्त", U"शक्ति", U"'kfDr"},
      {"short i after a three-consonant conjunct", U"स्त्रियाँ", U"fL=;k\x00a1"},
      {"short i before क्ष", U"शिक्षा", U"f'k{kk"},
      {"reph before a long vowel sign", U"पूर्वी", U"iwohZ"},
      {"reph before a plain consonant", U"सूर्य", U"lw;Z"},
      {"reph after a vowel sign, before a sign", U"चतुर्थी", U"prqFkhZ"},
      {"reph and short i on the same consonant", U"कीर्ति", U"dhfrZ"},
      {"short i carried over the reph", U"धार्मिक", U"/kkfeZd"},
      {"candra o", U"कॉलेज", U"d\x201ayst"},
      {"nukta", U"बड़ा", U"cM+k"},
      {"danda", U"है।", U"gSA"},
      {"Devanagari digits", U"१९६१", U"\x0192\x2039\x02c6\x0192"},
  });
}

TEST(UnicodeToKrutidev, DrawsTheOneCharacterNuktaLettersWithTheirDot) {
  ExpectConversions({
      {"ड़ before short i takes the sign in front of the whole letter", U"\x0918\x095c\x093f\x092f\x093e\x0932",
       U"?kfM+;ky"},
      {"ढ़ before short i and candrabindu", U"\x0938\x0940\x095d\x093f\x092f\x093e\x0901", U"lhf<+;k\x00a1"},
      {"ज़ before o", U"\x092e\x093f\x095b\x094b\x0930\x092e", U"fet+ksje"},
      {"every letter of the row", U"\x0958\x0959\x095a\x095b\x095c\x095d\x095e\x095f", U"d+[+kx+t+M+<+Q+;+"},
      {"ग़ next to a Latin x, which stays the table's code", U"x\x095a", U"\x00dbx+"},
  });
}

// The forms the table alone draws wrongly: the nukta it drops from क़ ख़ ग़ ज़
// फ़ य़, त्र् before a consonant taken for a reph, and a ra sign with ु or ू
// under a consonant without a ra conjunct of its own.
TEST(UnicodeToKrutidev, KeepsTheNuktaTheHalfTraAndTheRaSignUnderAConsonant) {
  ExpectConversions({
      {"ज़ with a long i", U"काज़ीरंगा", U"dkt+hjaxk"},
      {"ज़ carrying a short i", U"मिज़ोरम", U"fet+ksje"},
      {"ज़ after an independent vowel", U"आइज़ोल", U"vkbt+ksy"},
      {"ज़ carries its short i with the nukta", U"ज़िला", U"ft+yk"},
      {"ग़, not ×", U"ग़लत", U"x+yr"},
      {"ख़ with the nukta under its bowl", U"ख़त्म", U"[+kRe"},
      {"क़", U"क़िला", U"fd+yk"},
      {"फ़ and its half form", U"फ़्लैट फ़र्श", U"\x00b6+ySV Q+'kZ"},
      {"half ज़", U"ज़्यादा", U"T+;knk"},
      {"precomposed ज़ like the decomposed one", U"\x095b\x093e", U"t+k"},
      {"precomposed ड़ like the table's ड़", U"\x095c\x093e", U"M+k"},
      {"a reph over ज़", U"मर्ज़ी", U"et+hZ"},
      {"त्र् before य is no reph", U"त्र्यंबकेश्वर", U"\x00ab;acds'oj"},
      {"ब्रू: the ra stroke and ू", U"डिब्रूगढ़", U"fMczwx<+"},
      {"ब्रु: the ra stroke and ु", U"ब्रुनेई", U"czqusbZ"},
      {"त्रू keeps its conjunct", U"शत्रु", U"'k=q"},
      {"a free रू is still रू", U"रूप", U":i"},
      {"प्रू keeps its conjunct", U"प्रूफ", U"\x00e7wQ"},
  });
}

TEST(UnicodeToKrutidev, LeavesMalformedReorderingsInPlace) {
  ExpectConversions({
      {"short i alone", U"\x093f", U"\x093f"},
      {"short i at the start", U"\x093f\x0915", U"\x093f\x0064"},
      {"halant at the start before the consonant of a short i", U"्कि", U"~fd"},
      {"short i after a short i at the start", U"\x093f\x093f", U"ff"},
      {"reph before a bare र", U"कर्र्", U"djZ~"},
  });
}

TEST(UnicodeToKrutidev, WorksOnWholeCodePoints) {
  ExpectConversions({
      // A character outside the Basic Multilingual Plane moves as a whole.
      {"short i after an emoji", U"\U0001F600\x093f", U"f\U0001F600"},
      {"reph over an emoji", U"क\x0930\x094d\U0001F600", U"d\U0001F600Z"},
      {"Latin-1 text", U"caf\x00e9 \x00b5", U"caf\x00e9 &"},
  });
}

TEST(UnicodeToKrutidev, ReplacesInvalidUtf8WithTheReplacementCharacter) {
  const std::string replacement = "\xef\xbf\xbd";
  struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"stray continuation byte",
       "a\x80"
       "b",
       "a" + replacement + "b"},
      {"byte never used", "\xff", replacement},
      {"cut-off sequence at the end", "\xe0\xa4", replacement},
      {"cut-off sequence before text",
       "\xe0\xa4"
       "a",
       replacement + "a"},
      {"overlong slash", "\xc0\xaf", replacement + replacement},
      {"encoded surrogate", "\xed\xa0\x80", replacement + replacement + replacement},
      {"above U+10FFFF", "\xf4\x90\x80\x80", replacement + replacement + replacement + replacement},
      {"short i after an invalid byte", "\xff\xe0\xa4\xbf", "f" + replacement},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodePoints(UnicodeToKrutidev::UnicodeToKrutiDev(c.bytes)), CodePoints(c.expected)) << c.what;
  }
}

TEST(UnicodeToKrutidev, ReplaceFirstOccurrenceReplacesOnlyTheFirst) {
  struct Case {
    const char* what;
    std::string source, find, replace, expected;
  };
  const std::vector<Case> cases = {
      {"first of several", "a'b'c", "'", "^", "a^b'c"},
      {"at the start", "''", "'", "*", "*'"},
      {"at the end", "ab'", "'", "xyz", "abxyz"},
      {"longer find", "कि कि", "कि", "fक", "fक कि"},
      {"absent", "abc", "'", "^", "abc"},
      {"replace with nothing", "a'b", "'", "", "ab"},
      {"empty find counts as absent", "abc", "", "^", "abc"},
      {"empty source", "", "'", "^", ""},
      {"invalid bytes are kept", "\xff'\xff", "'", "^", "\xff^\xff"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnicodeToKrutidev::ReplaceFirstOccurrence(c.source, c.find, c.replace), c.expected) << c.what;
  }
}

TEST(UnicodeToKrutidev, TableNeverFeedsItsOwnOrLaterEntries) {
  // A font code holding its own or a later entry's sequence would be
  // converted again (or forever).
  for (std::size_t i = 0; i < UnicodeToKrutidev::kTableSize; ++i) {
    for (std::size_t j = i; j < UnicodeToKrutidev::kTableSize; ++j) {
      EXPECT_EQ(UnicodeToKrutidev::array_two[i].find(UnicodeToKrutidev::array_one[j]), std::u32string_view::npos)
          << "font codes of entry " << i << " hold the sequence of entry " << j;
    }
  }
}

// The converter substitutes in one pass over the text, which gives the same
// result as one replace-all per replacement only while no replacement can
// match a stretch of text that holds font codes written by itself or by an
// earlier one: a sequence overlapping those codes, wherever they stand
// against it, must differ from them in some character both cover.
TEST(UnicodeToKrutidev, NoReplacementCanMatchFontCodesWrittenBeforeIt) {
  const std::vector<UnicodeToKrutidev::Replacement>& order = UnicodeToKrutidev::SubstitutionOrder();
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::u32string_view sequence = order[k].unicode;
    for (std::size_t j = 0; j <= k; ++j) {
      const std::u32string_view written = order[j].fontCodes;
      // The sequence starts `shift` characters after the written codes do.
      const auto sequenceLength = static_cast<std::ptrdiff_t>(sequence.size());
      const auto writtenLength = static_cast<std::ptrdiff_t>(written.size());
      for (std::ptrdiff_t shift = 1 - sequenceLength; shift < writtenLength; ++shift) {
        bool agrees = true;
        for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(0, -shift);
             i < sequenceLength && shift + i < writtenLength && agrees; ++i) {
          agrees = sequence[static_cast<std::size_t>(i)] == written[static_cast<std::size_t>(shift + i)];
        }
        EXPECT_FALSE(agrees) << "replacement " << k << " (" << CodePoints(Utf8(sequence))
                             << ") can match the font codes of replacement " << j << " ("
                             << CodePoints(Utf8(written)) << ") shifted by " << shift;
      }
    }
  }
}

// The order of the substitution: the table, with each added entry just
// before the table entry it names.
TEST(UnicodeToKrutidev, SubstitutionOrderPutsEachAddedEntryBeforeItsTableEntry) {
  const std::vector<UnicodeToKrutidev::Replacement>& order = UnicodeToKrutidev::SubstitutionOrder();
  ASSERT_EQ(order.size(), UnicodeToKrutidev::kTableSize + UnicodeToKrutidev::added_entries.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < UnicodeToKrutidev::kTableSize; ++i) {
    for (const UnicodeToKrutidev::AddedEntry& added : UnicodeToKrutidev::added_entries) {
      if (added.before != i) continue;
      EXPECT_EQ(order[next].unicode, added.replacement.unicode) << "before table entry " << i;
      EXPECT_EQ(order[next].fontCodes, added.replacement.fontCodes) << "before table entry " << i;
      ++next;
    }
    EXPECT_EQ(order[next].unicode, UnicodeToKrutidev::array_one[i]) << "table entry " << i;
    EXPECT_EQ(order[next].fontCodes, UnicodeToKrutidev::array_two[i]) << "table entry " << i;
    ++next;
  }
}

TEST(UnicodeToKrutidev, TableHasNoShortIAndRepeatsTheHalantSpace) {
  for (std::size_t i = 0; i < UnicodeToKrutidev::kTableSize; ++i) {
    EXPECT_EQ(UnicodeToKrutidev::array_one[i].find(U'\x093f'), std::u32string_view::npos) << "entry " << i;
    EXPECT_FALSE(UnicodeToKrutidev::array_one[i].empty()) << "entry " << i;
  }
  EXPECT_EQ(UnicodeToKrutidev::array_one[168], UnicodeToKrutidev::array_one[16]);
  EXPECT_EQ(UnicodeToKrutidev::array_two[168], UnicodeToKrutidev::array_two[16]);
}

TEST(UnicodeToKrutidev, LongerSequencesComeBeforeTheirParts) {
  // क्क (entry 90) is the table's one exception: क् (88) and क (89) come
  // first, so क्क is drawn as half क and क.
  for (std::size_t j = 0; j < UnicodeToKrutidev::kTableSize; ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      const bool earlierIsPart =
          UnicodeToKrutidev::array_one[i] != UnicodeToKrutidev::array_one[j] &&
          UnicodeToKrutidev::array_one[j].find(UnicodeToKrutidev::array_one[i]) != std::u32string_view::npos;
      EXPECT_EQ(earlierIsPart, j == 90 && (i == 88 || i == 89)) << "entry " << j << " holds earlier entry " << i;
    }
  }
  ExpectConversions({{"क्क", U"\x0915\x094d\x0915", U"Dd"}});
}

// Every Hindi text of the game (translations, place names, the question
// bank), converted by the font tools' converter; see data/make_krutidev_words.py.
TEST(UnicodeToKrutidev, MatchesTheFontToolsOnEveryGameText) {
  const std::string path = std::string(TRIVORA_ASSET_DIR) + "/../tests/shell/data/krutidev_words.tsv";
  std::ifstream file(path);
  ASSERT_TRUE(file) << path;
  std::size_t checked = 0;
  std::size_t mismatches = 0;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string unicode = line.substr(0, tab);
    const std::string expected = line.substr(tab + 1);
    const std::string converted = UnicodeToKrutidev::UnicodeToKrutiDev(unicode);
    ++checked;
    if (converted != expected && ++mismatches <= 10) {
      ADD_FAILURE() << unicode << "\n  converted: " << converted << "\n  expected:  " << expected << "\n  ("
                    << CodePoints(converted) << " vs " << CodePoints(expected) << ")";
    }
  }
  EXPECT_EQ(mismatches, 0u) << "of " << checked << " texts";
  EXPECT_GT(checked, 0u) << "no texts in " << path;
}

}  // namespace
