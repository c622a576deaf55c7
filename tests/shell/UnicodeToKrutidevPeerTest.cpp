// The game's Hindi conversion gives the same bytes as the plain step-by-step
// conversion (PlainUnicodeToKrutidev.h) on every text of the game, on random
// words and on random code-point strings.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "KrutidevText.h"
#include "PlainUnicodeToKrutidev.h"
#include "RandomHindiText.h"
#include "shell/UnicodeToKrutidev.h"

namespace {

using krutidev_text::CodePoints;

// Converts every text both ways; shows the first few that differ.
void ExpectSameAsPlain(const std::string& what, const std::vector<std::string>& texts) {
  std::size_t mismatches = 0;
  for (const std::string& text : texts) {
    const std::string converted = UnicodeToKrutidev::UnicodeToKrutiDev(text);
    const std::string plain = plain_krutidev::UnicodeToKrutiDev(text);
    if (converted != plain && ++mismatches <= 10) {
      ADD_FAILURE() << what << ": " << CodePoints(text) << "\n  converted: " << CodePoints(converted)
                    << "\n  plain:     " << CodePoints(plain);
    }
  }
  EXPECT_EQ(mismatches, 0u) << what << ", of " << texts.size() << " texts";
}

std::vector<std::string> Made(std::size_t count, const std::function<std::string()>& make) {
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) texts.push_back(make());
  return texts;
}

TEST(UnicodeToKrutidevPeer, MatchesThePlainConversionOnEveryGameText) {
  const std::string path = std::string(TRIVORA_ASSET_DIR) + "/../tests/shell/data/krutidev_words.tsv";
  std::ifstream file(path);
  ASSERT_TRUE(file) << path;
  std::vector<std::string> texts;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line[0] != '#') texts.push_back(line.substr(0, line.find('\t')));
  }
  ASSERT_FALSE(texts.empty()) << path;
  ExpectSameAsPlain("game text", texts);
}

TEST(UnicodeToKrutidevPeer, MatchesThePlainConversionOnRandomWords) {
  random_hindi::TextMaker maker(20261225);
  ExpectSameAsPlain("random word", Made(100000, [&] { return maker.Word(); }));
  // Several words in one text, so that a replace-all also meets the same
  // syllable in another word.
  ExpectSameAsPlain("random words", Made(20000, [&] { return maker.Word() + " " + maker.Word() + maker.Word(); }));
}

TEST(UnicodeToKrutidevPeer, MatchesThePlainConversionOnRandomCodePoints) {
  random_hindi::TextMaker maker(17);
  ExpectSameAsPlain("random code points", Made(100000, [&] { return maker.CodePoints(24); }));
  ExpectSameAsPlain("long random code points", Made(200, [&] { return maker.CodePoints(2000); }));
}

// Texts where one step's replace-all reaches other places of the text, and
// where the steps meet each other.
TEST(UnicodeToKrutidevPeer, MatchesThePlainConversionWhereTheStepsMeet) {
  const std::vector<std::u32string_view> texts = {
      U"किकि कि",
      U"स्किस्कि",
      U"क्स्कि स्कि",
      U"्कि",
      U"ि्कि",
      U"िि",
      U"ििि",
      U"fिक",
      U"क्fिक्fि",
      U"र्कर्क",
      U"कर्कर्क कर्क",
      U"कर्",
      U"कर्र्",
      U"कर्र्र्क",
      U"कर्ि",
      U"कर्:::",
      U"क र्क",
      U"त्र्य",
      U"त्र्र्य",
      U"कत्र्यर्क",
      U"क्त्त",
      U"त्त्त्त",
      U"क्षक्ष्ष",
      U"्  ्",
      U"क् ् ",
      U"ज़िर्ज़ि",
      U"\x095bि\x095b\x093c",
      U"ख़्",
      U"ग़x",
      U"'\"'\"'",
      U"कि'र्क\"",
      U"\x0915\x093c\x093c",
      U"्रु्रू",
      U"ब्रुब्रू",
      U"रुरू",
      U"ढ्रढ़्र",
      U"ह्न्र",
      U"ऑॉ",
      U"ष्ट्रि",
  };
  std::vector<std::string> utf8;
  for (std::u32string_view text : texts) utf8.push_back(krutidev_text::Utf8(text));
  ExpectSameAsPlain("text", utf8);
}

}  // namespace
