/*
 * Tests a bounded memory placed in front of the Hindi font converter: it has to return what the
 * converter returns, convert again only when a text is not held, and drop the least recently used
 * text when a bound is reached. The tests call it as a drawing loop would, with the same texts
 * frame after frame, and then read its counters for lookups, conversions, held texts and bytes.
 * Every test builds its own cache, so the counters start from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KrutidevText.h"
#include "shell/UnicodeToKrutidev.h"
#include "shell/UnicodeToKrutidevCache.h"

namespace {

using krutidev_text::Utf8;

// A clock as the quiz shows it, in Hindi: a new text every frame.
std::string ClockText(int frame) {
  // Frame 0 gives 2:0.0, frame 61 gives 1:59.1 and frame 7199 gives 0:1.59, so no text repeats
  // within 7200 frames.
  const int seconds = 120 - frame / 60;
  return Utf8(U"\x0938\x092e\x092f ") + std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60) + "." +
         std::to_string(frame % 60);
}

TEST(UnicodeToKrutidevCache, GivesWhatTheConverterGivesFirstAndFromMemory) {
  const std::vector<std::string> texts = {
      Utf8(U"भारत"), Utf8(U"धार्मिक स्त्रियाँ"), "Play (now)?", "", "\xff\xe0\xa4\xbf", Utf8(U"\"कि\" 'र्क'"),
  };
  UnicodeToKrutidevCache cache;
  // The first round fills the cache and the second has to be answered from memory.
  for (int round = 0; round < 2; ++round) {
    for (const std::string& text : texts) {
      EXPECT_EQ(cache.UnicodeToKrutiDev(text), UnicodeToKrutidev::UnicodeToKrutiDev(text))
          << krutidev_text::CodePoints(text) << " in round " << round;
    }
  }
  // Twelve lookups of six texts make six conversions, so the empty text and the one with an
  // invalid byte are remembered like the others.
  EXPECT_EQ(cache.conversions(), texts.size());
}

TEST(UnicodeToKrutidevCache, ConvertsTextsShownEveryFrameOnce) {
  const std::vector<std::string> shown = {Utf8(U"प्रश्न"), Utf8(U"सिक्के"), Utf8(U"राजस्थान की राजधानी कौन सी है?")};
  UnicodeToKrutidevCache cache;
  for (int frame = 0; frame < 600; ++frame) {
    for (const std::string& text : shown) cache.UnicodeToKrutiDev(text);
  }
  EXPECT_EQ(cache.lookups(), 600 * shown.size());
  EXPECT_EQ(cache.conversions(), shown.size());
  EXPECT_EQ(cache.texts(), shown.size());
}

// The clock's old values go; the texts drawn with it every frame stay, and
// the cache stays inside its bounds however long the clock runs.
TEST(UnicodeToKrutidevCache, AClockChangingEveryFrameNeitherGrowsItNorPushesOutTheOtherTexts) {
  const std::vector<std::string> shown = {Utf8(U"प्रश्न"), Utf8(U"जीवन")};
  UnicodeToKrutidevCache cache;
  constexpr int kFrames = 7200;  // two minutes at 60 frames a second
  for (int frame = 0; frame < kFrames; ++frame) {
    // Looking these up before each new clock text keeps them recently used, so the oldest clock
    // text is the one to go.
    for (const std::string& text : shown) cache.UnicodeToKrutiDev(text);
    const std::string clock = ClockText(frame);
    ASSERT_EQ(cache.UnicodeToKrutiDev(clock), UnicodeToKrutidev::UnicodeToKrutiDev(clock)) << "frame " << frame;
    ASSERT_LE(cache.texts(), UnicodeToKrutidevCache::kMaxTexts) << "frame " << frame;
    ASSERT_LE(cache.bytes(), UnicodeToKrutidevCache::kMaxBytes) << "frame " << frame;
  }
  // A shown text that had been pushed out would be converted again and raise this above 7202.
  EXPECT_EQ(cache.conversions(), shown.size() + kFrames);
  EXPECT_EQ(cache.texts(), UnicodeToKrutidevCache::kMaxTexts);
}

TEST(UnicodeToKrutidevCache, ForgetsTheTextUsedLongestAgoFirst) {
  const std::string a = Utf8(U"आगरा");
  const std::string b = Utf8(U"भोपाल");
  const std::string c = Utf8(U"दिल्ली");
  UnicodeToKrutidevCache cache(2, UnicodeToKrutidevCache::kMaxBytes);
  cache.UnicodeToKrutiDev(a);
  cache.UnicodeToKrutiDev(b);
  cache.UnicodeToKrutiDev(a);  // a is now the one used last
  cache.UnicodeToKrutiDev(c);  // b goes
  EXPECT_EQ(cache.conversions(), 3u);
  // The order matters: a miss on b stores it and pushes out a text, so a has to be looked up
  // first.
  cache.UnicodeToKrutiDev(a);
  EXPECT_EQ(cache.conversions(), 3u) << "a was forgotten";
  cache.UnicodeToKrutiDev(b);
  EXPECT_EQ(cache.conversions(), 4u) << "b was kept";
}

TEST(UnicodeToKrutidevCache, KeepsWithinItsBytesAndDoesNotKeepATextLargerThanThem) {
  struct Case {
    const char* what;
    std::string text;
    bool kept;
  };
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += Utf8(U"कर्म ");
  const std::vector<Case> cases = {
      {"a short text", Utf8(U"कि"), true},
      {"a text larger than the bound", longText, false},
      {"a text that pushes out the older ones", Utf8(U"राष्ट्रीय उद्यान"), true},
  };
  constexpr std::size_t kBound = 64;
  for (const Case& c : cases) {
    UnicodeToKrutidevCache cache(UnicodeToKrutidevCache::kMaxTexts, kBound);
    for (int i = 0; i < 10; ++i) cache.UnicodeToKrutiDev(Utf8(U"क") + std::to_string(i));  // older texts
    // The older texts have already been converted, so only the difference from here on counts.
    const std::size_t before = cache.conversions();
    EXPECT_EQ(cache.UnicodeToKrutiDev(c.text), UnicodeToKrutidev::UnicodeToKrutiDev(c.text)) << c.what;
    EXPECT_EQ(cache.UnicodeToKrutiDev(c.text), UnicodeToKrutidev::UnicodeToKrutiDev(c.text)) << c.what;
    // A kept text is converted once and then found; one too large to keep is converted on both
    // calls, still with the right result.
    EXPECT_EQ(cache.conversions() - before, c.kept ? 1u : 2u) << c.what;
    EXPECT_LE(cache.bytes(), kBound) << c.what;
  }
}

}  // namespace
