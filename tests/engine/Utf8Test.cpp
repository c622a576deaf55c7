/*
 * Checks conversion between UTF-8 bytes and code points in both directions. Tables give the bounds
 * of each encoded length and the ill-formed inputs, and further tests send whole texts through
 * both functions. Encoding must replace values that are not scalar values, and decoding must
 * replace broken byte sequences, with U+FFFD. Decoded text is compared through Shown in the table
 * tests, so a failure prints code points.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace engine {
namespace {

// "U+0915 U+FFFD", so that a failing case shows code points, not raw text.
std::string Shown(std::u32string_view text) {
  std::string out;
  // The longest piece is a space, "U+", eight hex digits and the terminating zero, 12 characters
  // in all, so 16 is enough for any 32-bit value.
  char buffer[16];
  for (const char32_t c : text) {
    std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

struct Form {
  const char* what;
  char32_t codePoint;
  std::string_view bytes;
};

// The first and last code point of each encoded length.
const std::vector<Form>& Forms() {
  // Built once; the views point into string literals, so they stay valid. The NUL row gives its
  // length explicitly, because a view made from a plain char pointer ends at the first zero byte
  // and would be empty.
  static const std::vector<Form> forms = {
      {"NUL, 1 byte", U'\x0000', std::string_view("\x00", 1)},
      {"last of 1 byte", U'\x007f', "\x7f"},
      {"first of 2 bytes", U'\x0080', "\xc2\x80"},
      {"e acute", U'\x00e9', "\xc3\xa9"},
      {"last of 2 bytes", U'\x07ff', "\xdf\xbf"},
      {"first of 3 bytes", U'\x0800', "\xe0\xa0\x80"},
      {"Devanagari ka", U'\x0915', "\xe0\xa4\x95"},
      {"just below the surrogates", U'\xd7ff', "\xed\x9f\xbf"},
      {"just above the surrogates", U'\xe000', "\xee\x80\x80"},
      {"the replacement character itself", U'\xfffd', "\xef\xbf\xbd"},
      {"last of 3 bytes", U'\xffff', "\xef\xbf\xbf"},
      {"first of 4 bytes", U'\x10000', "\xf0\x90\x80\x80"},
      {"an emoji", U'\x1f600', "\xf0\x9f\x98\x80"},
      {"last code point", U'\x10ffff', "\xf4\x8f\xbf\xbf"},
  };
  return forms;
}

TEST(Utf8, EncodesAndDecodesEachLengthAtItsBounds) {
  for (const Form& form : Forms()) {
    // A view of length one over the table's own field, without a copy.
    const std::u32string_view codePoint(&form.codePoint, 1);
    EXPECT_EQ(Utf8Encode(codePoint), form.bytes) << form.what;
    EXPECT_EQ(Shown(Utf8Decode(form.bytes)), Shown(codePoint)) << form.what;
  }
}

TEST(Utf8, RoundTripsMixedText) {
  // A hex escape runs on for as long as hex digits follow, so each one here is ended by a
  // backslash, a space or the full stop.
  const std::u32string text = U"India \x092d\x093e\x0930\x0924 \x00e9\x1f600\x10ffff.";
  const std::string bytes = Utf8Encode(text);
  // "India " takes 6 bytes, the four Devanagari characters 3 each, the space 1, the accented e 2,
  // the emoji and the last code point 4 each, and the full stop 1: 30 in all.
  EXPECT_EQ(bytes.size(), 6 + 4 * 3 + 1 + 2 + 4 + 4 + 1);
  EXPECT_EQ(Utf8Decode(bytes), text);
  EXPECT_EQ(Utf8Encode(Utf8Decode(bytes)), bytes);
  EXPECT_EQ(Utf8Encode(U""), "");
  EXPECT_EQ(Utf8Decode(""), U"");
}

TEST(Utf8, EveryScalarValueSurvivesTheRoundTrip) {
  std::u32string all;
  for (char32_t c = 0; c <= 0x10ffff; ++c) {
    // Surrogates are left out because they would come back as U+FFFD. That leaves 1,114,112 -
    // 2,048 = 1,112,064 values, joined in one string so that the decoder must also find each
    // boundary between neighbours.
    if (c < 0xd800 || c > 0xdfff) all.push_back(c);
  }
  EXPECT_EQ(Utf8Decode(Utf8Encode(all)), all);
}

TEST(Utf8, EncodesValuesThatAreNotScalarValuesAsTheReplacementCharacter) {
  // Both ends of the high and low surrogate halves, the first value past U+10FFFF, and one far
  // beyond it.
  for (const char32_t c : {U'\xd800', U'\xdbff', U'\xdc00', U'\xdfff', U'\x110000', U'\x7fffffff'}) {
    // The letters on either side show that the replacement leaves its neighbours intact. The
    // literal is split before "b" because b is a hex digit and would be read into the escape.
    EXPECT_EQ(Utf8Encode(std::u32string(U"a") + c + U"b"), "a\xef\xbf\xbd" "b") << static_cast<unsigned>(c);
  }
}

// The lengths of both views come from the terminating zero, so a row containing a zero byte would
// need an explicit length.
struct IllFormedCase {
  const char* what;
  std::string_view bytes;
  std::u32string_view decoded;
};

TEST(Utf8, ReplacesEachMaximalIllFormedSubsequenceWithOneReplacementCharacter) {
  // The count of U+FFFD depends on how far a valid start reaches. After E0 the second byte must be
  // A0..BF, so E0 9F BF breaks at once and gives three. F0 9F 98 is a valid start of a longer
  // sequence, so cut short it gives just one.
  const std::vector<IllFormedCase> cases = {
      // Bytes that never start a sequence: one U+FFFD each.
      {"lone continuation byte", "a\x80" "b", U"a\xfffd" "b"},
      {"run of continuation bytes", "\x80\xbf\x80", U"\xfffd\xfffd\xfffd"},
      {"F5 and above", "\xf5\xf8\xfe\xff", U"\xfffd\xfffd\xfffd\xfffd"},
      {"F5 with continuations", "\xf5\x80\x80\x80", U"\xfffd\xfffd\xfffd\xfffd"},
      // Overlong forms: C0 and C1 never start one; after E0 and F0 the
      // second byte is out of range, so the lead stands alone.
      {"overlong NUL in 2 bytes", "\xc0\x80", U"\xfffd\xfffd"},
      {"overlong U+007F in 2 bytes", "\xc1\xbf", U"\xfffd\xfffd"},
      {"overlong U+0000 in 3 bytes", "\xe0\x80\x80", U"\xfffd\xfffd\xfffd"},
      {"overlong U+07FF in 3 bytes", "\xe0\x9f\xbf", U"\xfffd\xfffd\xfffd"},
      {"overlong U+FFFF in 4 bytes", "\xf0\x8f\xbf\xbf", U"\xfffd\xfffd\xfffd\xfffd"},
      // Surrogates and values above U+10FFFF.
      {"first high surrogate", "\xed\xa0\x80", U"\xfffd\xfffd\xfffd"},
      {"last low surrogate", "\xed\xbf\xbf", U"\xfffd\xfffd\xfffd"},
      {"surrogate pair in CESU form", "\xed\xa0\xbd\xed\xb8\x80",
       U"\xfffd\xfffd\xfffd\xfffd\xfffd\xfffd"},
      {"U+110000", "\xf4\x90\x80\x80", U"\xfffd\xfffd\xfffd\xfffd"},
      // Sequences cut short: the valid start is one U+FFFD, and the byte
      // that cut it short is read on its own.
      {"2-byte lead at the end", "a\xc3", U"a\xfffd"},
      {"3-byte start at the end", "\xe0\xa4", U"\xfffd"},
      {"4-byte start at the end", "\xf0\x9f\x98", U"\xfffd"},
      {"3-byte start before ASCII", "\xe0\xa4" "a", U"\xfffd" "a"},
      {"4-byte start before ASCII", "\xf0\x9f\x98" "a", U"\xfffd" "a"},
      {"lead before another character", "\xc3\xc3\xa9", U"\xfffd\x00e9"},
      {"3-byte start before a full character", "\xe0\xa4\xe0\xa4\x95", U"\xfffd\x0915"},
      {"4-byte lead before a continuation too many", "\xf0\x9f\x98\x80\x80", U"\x1f600\xfffd"},
  };
  for (const IllFormedCase& c : cases) {
    EXPECT_EQ(Shown(Utf8Decode(c.bytes)), Shown(c.decoded)) << c.what;
  }
}

TEST(Utf8, DecodedIllFormedTextEncodesAsValidUtf8) {
  // ED A0 80 gives three replacements, C0 one, and the cut-off E0 A4 one, hence five before " ok
  // "; FF gives the last.
  const std::string_view bytes = "\xed\xa0\x80\xc0\xe0\xa4 ok \xff";
  const std::string encoded = Utf8Encode(Utf8Decode(bytes));
  EXPECT_EQ(encoded, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd ok \xef\xbf\xbd");
  // U+FFFD is itself a valid character, so a second pass must change nothing.
  EXPECT_EQ(Utf8Encode(Utf8Decode(encoded)), encoded);
}

}  // namespace
}  // namespace engine
