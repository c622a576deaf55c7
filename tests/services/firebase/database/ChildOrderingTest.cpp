/*
 * Pins down the order that CompareKeys gives to child keys and CompareOrderedValues gives to
 * values. The key test sorts a mixed list and compares the whole result, while the value test
 * takes pairs and compares each both ways round. Apart from ties, only the sign of a result
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "services/firebase/database/ChildOrdering.h"

using services::CompareKeys;
using services::CompareOrderedValues;
using services::DatabaseValue;

TEST(RealtimeDatabaseOrdering, IntegerKeysComeFirstInNumericOrderThenTextKeys) {
  std::vector<std::string> keys = {"b",  "10",         "007",        "-5",          "2", "a",
                                   "-0", "2147483648", "2147483647", "-2147483648", "A"};
  // std::sort needs a strict ordering, hence `< 0`: with `<= 0` two equal keys would each count as
  // less than the other.
  std::sort(keys.begin(), keys.end(), [](const std::string& x, const std::string& y) { return CompareKeys(x, y) < 0; });
  // "007", "-0" and numbers past 32 bits are not canonical 32-bit integers: they sort as text.
  EXPECT_EQ(keys, (std::vector<std::string>{"-2147483648", "-5", "2", "10", "2147483647", "-0", "007", "2147483648",
                                            "A", "a", "b"}));
}

TEST(RealtimeDatabaseOrdering, ValuesOrderByKindThenWithinTheKind) {
  struct Case {
    const char* name;
    DatabaseValue lower;
    DatabaseValue higher;
  };
  // 9007199254740993 is 2^53 + 1 and rounds to 2^53 as a double, so that pair would tie if both
  // sides were converted to double.
  const Case cases[] = {
      {"null before false", nullptr, false},
      {"false before true", false, true},
      {"true before numbers", true, -1000000},
      {"numbers ascending", -3, 2},
      {"integer below a fraction", 2, 2.5},
      {"fraction below an integer", 2.5, 3},
      {"numbers before text", 99999999, "0"},
      {"text in byte order", "Zebra", "apple"},
      {"shorter prefix first", "app", "apple"},
      {"text before maps", "~", DatabaseValue::object({{"a", 1}})},
      {"integer past double precision", 9007199254740992.0, std::int64_t{9007199254740993}},
      {"large unsigned", std::int64_t{9223372036854775807}, std::uint64_t{18446744073709551615ull}},
  };
  for (const Case& c : cases) {
    EXPECT_LT(CompareOrderedValues(c.lower, c.higher), 0) << c.name;
    EXPECT_GT(CompareOrderedValues(c.higher, c.lower), 0) << c.name;
  }
  // Equal numbers tie even when one is an integer and the other a double.
  EXPECT_EQ(CompareOrderedValues(5, 5.0), 0);
  EXPECT_EQ(CompareOrderedValues(DatabaseValue::object({{"a", 1}}), DatabaseValue::object({{"b", 2}})), 0);
}
