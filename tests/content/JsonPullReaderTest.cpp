// The streamed JSON reader against nlohmann's tree: on every text the tree
// reads, the reader either reads the same values (numbers to the bit) or
// declines; on every text the tree refuses, it declines.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "content/JsonPullReader.h"

namespace {

using namespace std::string_literals;
using nlohmann::json;
using Kind = JsonPullReader::Kind;

// The whole document through the reader, as a tree (numbers as doubles).
json ReadValue(JsonPullReader& reader) {
  // Peek names the kind of the next value and the matching read then takes it. Arrays and objects
  // recurse for each element, so [1, [2]] enters this function four times. A Declined thrown at
  // any depth passes straight through to the test.
  switch (reader.Peek()) {
    case Kind::Null:
      reader.ReadNull();
      return nullptr;
    case Kind::Boolean:
      return reader.ReadBoolean();
    case Kind::Number:
      return reader.ReadDouble();
    case Kind::Text:
      return std::string(reader.ReadText());
    case Kind::Array: {
      json array = json::array();
      reader.BeginArray();
      while (reader.NextElement()) array.push_back(ReadValue(reader));
      return array;
    }
    case Kind::Object: {
      json object = json::object();
      reader.BeginObject();
      std::string_view key;
      while (reader.NextMember(key)) {
        // The key is a view that owns no characters, so it is copied before the nested ReadValue
        // moves the reader on. A repeated key overwrites the value stored earlier.
        const std::string name(key);
        object[name] = ReadValue(reader);
      }
      return object;
    }
  }
  return nullptr;
}

// Finish is what makes this a check of the whole text: ReadValue stops after one value, so without
// it "1 2" would pass as 1 and "[] x" as an empty array.
json ReadWhole(std::string_view text) {
  JsonPullReader reader(text);
  json value = ReadValue(reader);
  reader.Finish();
  return value;
}

// Passes over the value without building anything. The tests hold it to the same verdict as
// ReadWhole on the texts they give to both.
void SkipWhole(std::string_view text) {
  JsonPullReader reader(text);
  reader.Skip();
  reader.Finish();
}

// Equal trees, numbers compared as the bits of the tree's get<double>().
::testing::AssertionResult SameValues(const json& streamed, const json& tree) {
  // Numbers come before the type check because the types may rightly differ: the tree stores 42 as
  // an integer, while ReadValue gives the double 42.0.
  if (tree.is_number()) {
    if (!streamed.is_number()) return ::testing::AssertionFailure() << "not a number: " << streamed.dump();
    const double a = streamed.get<double>(), b = tree.get<double>();
    // Comparing bits tells -0.0 from 0.0, which == would call equal, and catches a result one unit
    // off in the last place.
    if (std::bit_cast<std::uint64_t>(a) != std::bit_cast<std::uint64_t>(b))
      return ::testing::AssertionFailure() << "number " << a << " where the tree holds " << b;
    return ::testing::AssertionSuccess();
  }
  if (streamed.type() != tree.type()) return ::testing::AssertionFailure() << streamed.dump() << " vs " << tree.dump();
  if (tree.is_array() || tree.is_object()) {
    // With the sizes known to be equal, the loop below can test only the tree's end and still not
    // run past the streamed side.
    if (streamed.size() != tree.size())
      return ::testing::AssertionFailure() << streamed.dump() << " vs " << tree.dump();
    // nlohmann's default objects iterate in key order, so walking both in step pairs equal keys
    // whatever order the text had them in.
    for (auto a = streamed.begin(), b = tree.begin(); b != tree.end(); ++a, ++b) {
      if (tree.is_object() && a.key() != b.key()) return ::testing::AssertionFailure() << a.key() << " vs " << b.key();
      // The innermost failure is handed up unchanged, so the message names the value that differs
      // and not the whole document.
      if (auto same = SameValues(*a, *b); !same) return same;
    }
    return ::testing::AssertionSuccess();
  }
  if (streamed != tree) return ::testing::AssertionFailure() << streamed.dump() << " vs " << tree.dump();
  return ::testing::AssertionSuccess();
}

TEST(JsonPullReader, ReadsWhatTheTreeReadsToTheBit) {
  const std::vector<std::string> texts = {
      "0",
      "-0",
      "-0.0",
      "0.0",
      "1",
      "-1",
      "42",
      "123456789012345",
      "-123456789012345",
      "3.14159",
      "0.1",
      "1e2",
      "1E-2",
      "-2.5e+3",
      "1.7976931348623157e308",
      "2.2250738585072014e-308",
      "4.9e-324",
      "0.30000000000000004",
      "14.5036",
      "-18.3842",
      "12345.678901234567890123",
      "1e22",
      "1e23",
      "1e-22",
      "1e-23",
      "123456789012345e-22",
      "9.99999999999999e22",
      "0.1e-21",
      "-0.000",
      "0.0000000000000000000000001",
      "1234567890123456.5",
      R"("")",
      R"("plain")",
      R"("गोवा")",
      R"("a\"b\\c\/d\be\ff\ng\rh\ti")",
      R"("\u0041\u00e9\u0915")",
      R"("\ud83d\ude00")",
      R"("\u0000")",
      "\"\xF0\x9F\x98\x80 \xC2\xA9 \xE0\xA4\x95\"",
      "\"\x7F\"",
      "true",
      "false",
      "null",
      "[]",
      "{}",
      " \t\r\n [ 1 , 2 ] \n",
      R"([1, "two", [3, [4, {}]], {"a": null, "b": [true, false]}])",
      R"({"points": [14.5036,-18.3842,14.4834], "triangles": [7,0,1], "name": "Goa"})",
      R"({"k\u0065y": 1, "": 2})"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    json streamed;
    // Stops the test on a throw, since streamed would still be null and the comparison would mean
    // nothing.
    ASSERT_NO_THROW(streamed = ReadWhole(text));
    EXPECT_TRUE(SameValues(streamed, json::parse(text)));
    EXPECT_NO_THROW(SkipWhole(text));
  }
}

TEST(JsonPullReader, DeclinesEveryTextTheTreeRefuses) {
  // Besides broken grammar, the list holds numbers too large for a finite double (1e400, or 400
  // nines), escapes with an unpaired surrogate, raw control characters inside strings, and bytes
  // that break UTF-8: overlong forms, encoded surrogates, code points past U+10FFFF and cut
  // sequences.
  const std::vector<std::string> texts = {"",
                                          " ",
                                          "[",
                                          "]",
                                          "{",
                                          "[1,]",
                                          "[,1]",
                                          "[1 2]",
                                          R"({"a":1,})",
                                          R"({"a" 1})",
                                          R"({a: 1})",
                                          R"({"a":})",
                                          "1 2",
                                          "[] x",
                                          "01",
                                          "-01",
                                          "1.",
                                          ".5",
                                          "-",
                                          "+1",
                                          "1e",
                                          "1e+",
                                          "--1",
                                          "0x10",
                                          "NaN",
                                          "Infinity",
                                          "1e400",
                                          "-1e400",
                                          std::string(400, '9'),
                                          "tru",
                                          "nul",
                                          "falsey",
                                          "True",
                                          R"("open)",
                                          R"("\x")",
                                          R"("\u12G4")",
                                          R"("\u123")",
                                          R"("\udc00")",
                                          R"("\ud800")",
                                          R"("\ud800\u0041")",
                                          R"("\ud800x")",
                                          "\"a\nb\"",
                                          "\"\t\"",
                                          "\"\x01\"",
                                          "\"\xC0\x80\"",
                                          "\"\xC1\xBF\"",
                                          "\"\xE0\x80\x80\"",
                                          "\"\xED\xA0\x80\"",
                                          "\"\xF0\x80\x80\x80\"",
                                          "\"\xF4\x90\x80\x80\"",
                                          "\"\xF5\x80\x80\x80\"",
                                          "\"\x80\"",
                                          "\"\xE0\xA4\"",
                                          "\"\xFF\"",
                                          "/* */ 1"};
  for (const std::string& text : texts) {
    // PrintToString escapes control and non-ASCII bytes, which keeps the trace readable for these
    // texts.
    SCOPED_TRACE(testing::PrintToString(text));
    // Checks the table itself first: a text the tree accepts does not belong in this list.
    ASSERT_FALSE(json::accept(text)) << "the tree reads it";
    EXPECT_THROW(ReadWhole(text), JsonPullReader::Declined);
    // Skipping has to validate as strictly as reading, or a malformed value in a member nobody
    // reads would go unnoticed.
    EXPECT_THROW(SkipWhole(text), JsonPullReader::Declined);
  }
}

// Valid texts left to the tree: a byte-order mark, numbers whose double
// the reader would not give as the tree does, nesting deeper than it keeps,
// and a NUL byte after the value (the tree ends the text there).
TEST(JsonPullReader, LeavesTheTreeWhatItWouldNotReadTheSame) {
  // The s suffix keeps the length of the literals with a NUL inside. As plain C strings they would
  // end at "[1]", which the reader does read, and the expected throw would not come.
  const std::vector<std::string> texts = {"\xEF\xBB\xBF[1]",
                                          "1234567890123456",
                                          "-99999999999999999999",
                                          "1e-400",
                                          std::string(100, '[') + std::string(100, ']'),
                                          "[1]\0"s,
                                          "[1]\0 garbage"s};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 30));
    ASSERT_TRUE(json::accept(text));
    EXPECT_THROW(ReadWhole(text), JsonPullReader::Declined);
  }
}

// Decimals of every length and scale, as written by hand or by a program:
// each read to the bit of the tree's strtod, alone and in a list.
TEST(JsonPullReader, ReadsDecimalsAsTheTreeRoundsThem) {
  // A fixed seed with plain remainders, in place of the library's distributions, gives the same
  // texts on each run and with each standard library.
  std::mt19937_64 random(20261225);
  std::string list = "[";
  for (int i = 0; i < 100000; ++i) {
    const int length = 1 + static_cast<int>(random() % 20);
    std::string digits;
    for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
    // The point falls after digit number point + 1, so at least one digit precedes it. Digits 4817
    // with point 1 give 48.17; with point 3 nothing is left for a fraction and the text stays the
    // integer 4817.
    const std::size_t point = random() % digits.size();
    std::string text = (random() % 2 ? "-" : "") + digits.substr(0, point + 1);
    if (point + 1 < digits.size()) text += "." + digits.substr(point + 1);
    // The remainder 0 to 60 less 30 gives exponents from -30 to 30, on about a third of the texts.
    if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
    if (!json::accept(text)) continue;  // a leading zero before more digits
    const bool integral = text.find_first_of(".e") == std::string::npos;
    // Only texts with neither point nor exponent have this limit: 1234567890123456 is declined,
    // while 1234567890123456.5 must be read. The count is of digits, without the sign.
    if (integral && digits.size() > 15) continue;  // left to the tree
    SCOPED_TRACE(text);
    JsonPullReader reader(text);
    double streamed = 0;
    ASSERT_NO_THROW(streamed = reader.ReadDouble());
    ASSERT_EQ(std::bit_cast<std::uint64_t>(streamed), std::bit_cast<std::uint64_t>(json::parse(text).get<double>()));
    // The list starts as "[", so a size above 1 means an element is already there and a comma is
    // due. Only texts that passed alone get in, so the whole list must be readable.
    list += (list.size() > 1 ? ", " : "") + text;
  }
  list += "]";
  const json tree = json::parse(list);
  std::vector<double> streamed;
  JsonPullReader reader(list);
  // Reads the same numbers again through the array call, so that each is also met between
  // separators inside one long text.
  ASSERT_NO_THROW(reader.ReadDoubleArray(streamed));
  ASSERT_EQ(streamed.size(), tree.size());
  for (std::size_t i = 0; i < streamed.size(); ++i)
    ASSERT_EQ(std::bit_cast<std::uint64_t>(streamed[i]), std::bit_cast<std::uint64_t>(tree[i].get<double>()))
        << tree[i].dump();
}

TEST(JsonPullReader, ReadsNumberListsAsTheTreeOrDeclines) {
  struct Case {
    const char* text;
    bool doubles;   // read as ReadDoubleArray gives them
    bool integers;  // read as ReadInt32Array gives them
  };
  // The two columns part where a number is valid but no int32: 5515575559 is too large, and 1e5 is
  // refused by the integer read although its value is whole. The 17-digit integer is declined by
  // both.
  const Case cases[] = {
      {"[]", true, true},
      {" [ 1 ,2\n,\t-3 ] ", true, true},
      {"[-0, 0, 7, 999999999, 1234567890, -2147483648, 2147483647]", true, true},
      {"[5515575559, -9999999999]", true, false},
      {"[14.5036,-18.3842,0.0800,-0.0,0.000123]", true, false},
      {"[1e5, 2E-3, 123456789012345.5, 0.30000000000000004]", true, false},
      {"[2147483648]", true, false},
      {"[12345678901234567]", false, false},  // a double the tree would round differently: left to it
      {"[1,]", false, false},
      {"[,1]", false, false},
      {"[1 2]", false, false},
      {"[01]", false, false},
      {"[1.]", false, false},
      {"[.5]", false, false},
      {"[-]", false, false},
      {"[1e]", false, false},
      {"[1", false, false},
      {"[\"1\"]", false, false},
      {"[[1]]", false, false},
      {"[null]", false, false},
      {"{}", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<double> doubles;
    JsonPullReader asDoubles(c.text);
    if (c.doubles) {
      ASSERT_NO_THROW(asDoubles.ReadDoubleArray(doubles));
      // Finish has to accept the blank that follows the closing bracket in the second case.
      EXPECT_NO_THROW(asDoubles.Finish());
      EXPECT_TRUE(SameValues(json(doubles), json::parse(c.text)));
    } else {
      // Only the throw is checked here, not what a declined read leaves in the vector.
      EXPECT_THROW(asDoubles.ReadDoubleArray(doubles), JsonPullReader::Declined);
    }
    std::vector<int> integers;
    // The first reader has already moved through the text, so the integer read starts on a new
    // one.
    JsonPullReader asIntegers(c.text);
    if (c.integers) {
      ASSERT_NO_THROW(asIntegers.ReadInt32Array(integers));
      // nlohmann compares signed and unsigned integers by value, so an int 7 equals the 7 that the
      // parser stored as unsigned.
      EXPECT_EQ(json(integers), json::parse(c.text));
    } else {
      EXPECT_THROW(asIntegers.ReadInt32Array(integers), JsonPullReader::Declined);
    }
  }
}

TEST(JsonPullReader, ReadsInt32OnlyFromIntegersInRange) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;  // none: a number, but not such an integer
  };
  // Empty braces make an optional without a value. The smallest int32 is written as -2147483647 -
  // 1 because the literal 2147483648 does not fit an int before the minus applies.
  const Case cases[] = {
      {"0", 0},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", {}},
      {"-2147483649", {}},
      {"1.0", {}},
      {"1e2", {}},
      {"99999999999999999999999", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const json tree = json::parse(c.text);
    // The integer test comes first because the tree holds 99999999999999999999999 as a double, and
    // converting that to int64 would be out of range.
    const bool treeInt32 = tree.is_number_integer() && tree.get<std::int64_t>() >= INT32_MIN &&
                           tree.get<std::int64_t>() <= INT32_MAX && !tree.is_number_float();
    // Holds the table to the tree's own view of the number, so a wrong expectation fails here and
    // is not blamed on the reader.
    EXPECT_EQ(treeInt32, c.value.has_value());
    JsonPullReader maybe(c.text);
    // For a number that is no int32, such as 1.0 or 2147483648, this read returns an empty
    // optional where ReadInt32 below throws.
    EXPECT_EQ(maybe.ReadNumberIfInt32(), c.value);
    JsonPullReader strict(c.text);
    if (c.value)
      EXPECT_EQ(strict.ReadInt32(), *c.value);
    else
      EXPECT_THROW(strict.ReadInt32(), JsonPullReader::Declined);
  }
  // The empty result is for numbers only: a quoted 7 is text, so even the lenient read declines
  // it.
  JsonPullReader notANumber(R"("7")");
  EXPECT_THROW(notANumber.ReadNumberIfInt32(), JsonPullReader::Declined);
}

TEST(JsonPullReader, AMistypedReadDeclines) {
  EXPECT_THROW(JsonPullReader("1").ReadText(), JsonPullReader::Declined);
  EXPECT_THROW(JsonPullReader(R"("1")").ReadDouble(), JsonPullReader::Declined);
  EXPECT_THROW(JsonPullReader("null").ReadBoolean(), JsonPullReader::Declined);
  EXPECT_THROW(JsonPullReader("[]").BeginObject(), JsonPullReader::Declined);
  EXPECT_THROW(JsonPullReader("{}").BeginArray(), JsonPullReader::Declined);
  // The array is entered but its element is never taken, so Finish meets an open array and must
  // decline, although the text itself is valid.
  JsonPullReader unfinished("[1]");
  unfinished.BeginArray();
  EXPECT_THROW(unfinished.Finish(), JsonPullReader::Declined);
}

}  // namespace
