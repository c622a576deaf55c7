/*
 * Checks that number literals too large for a double are replaced by the largest finite one in the
 * raw JSON text, before a parser sees it, and that everything else stays as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/JsonNumbers.h"

namespace engine {
namespace {

// Text inside quotes is skipped, even after an escaped quote or backslash. Tiny numbers such as
// -2.5e-999 stay, since they underflow rather than overflow, and cut-off or empty text passes
// through without an error.
TEST(JsonNumbersTest, OnlyNumbersBeyondADoubleAreCapped) {
  // Too large by its digits alone, with no exponent to give it away.
  const std::string fourHundredDigits(400, '9');
  const struct {
    std::string text;
    std::string capped;
  } cases[] = {
      {R"({"a": 1e999})", R"({"a": 1.7976931348623157e308})"},
      {R"({"a": -1e999, "b": 2})", R"({"a": -1.7976931348623157e308, "b": 2})"},
      {"[1E+400,0.5,-7]", "[1.7976931348623157e308,0.5,-7]"},
      {"[" + fourHundredDigits + "]", "[1.7976931348623157e308]"},
      {"[1e308, -2.5e-999, 18446744073709551615]", "[1e308, -2.5e-999, 18446744073709551615]"},
      {R"({"1e999": "1e999", "s": "say \"1e999\"", "t": "\\", "n": 1e999})",
       R"({"1e999": "1e999", "s": "say \"1e999\"", "t": "\\", "n": 1.7976931348623157e308})"},
      {R"({"cut": 1e999)", R"({"cut": 1.7976931348623157e308)"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonNumbers::CapOverflowingNumbers(c.text), c.capped);
  }
}

TEST(JsonNumbersTest, ACappedDocumentParses) {
  const std::string text = R"({"MUTE_MUSIC": 1, "PUZZLE_BEST_TIME": 1e999, "NAME": "1e999"})";
  EXPECT_TRUE(nlohmann::json::parse(text, nullptr, false).is_discarded());  // as it is, the parser refuses it
  const nlohmann::json document = nlohmann::json::parse(JsonNumbers::CapOverflowingNumbers(text));
  EXPECT_EQ(document["MUTE_MUSIC"], 1);
  EXPECT_EQ(document["NAME"], "1e999");
  EXPECT_GT(document["PUZZLE_BEST_TIME"].get<double>(), 1e308);
}

}  // namespace
}  // namespace engine
