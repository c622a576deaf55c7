/*
 * Checks which keys and values the database accepts and the form in which values are kept.
 * IsValidKey judges a single key, Parse splits a path into such keys and can tell why it refused,
 * and ValueForStorage returns either the cleaned value or nothing plus a problem text.
 */
#include <gtest/gtest.h>

#include "services/firebase/database/DatabasePath.h"
#include "services/firebase/database/ValueForStorage.h"

using services::DatabasePath;

TEST(RealtimeDatabasePath, RefusesKeysTheCloudCannotStore) {
  struct Case {
    const char* name;
    std::string key;
  };
  // The control character literal is split in two because a hex escape takes in all hex digits
  // that follow, and "b" is one.
  const Case refused[] = {
      {"empty", ""},
      {"dot", "user.1"},
      {"hash", "user#1"},
      {"dollar", "$user"},
      {"open bracket", "a[0"},
      {"close bracket", "a]"},
      {"slash", "a/b"},
      {"control character", std::string("a\x01"
                                        "b")},
      {"newline", "a\nb"},
      {"delete character", "a\x7f"},
      {"not UTF-8", "caf\xe9"},
      {"overlong UTF-8", "\xc0\xaf"},
      {"769 bytes", std::string(769, 'k')},
  };
  for (const Case& c : refused) EXPECT_FALSE(DatabasePath::IsValidKey(c.key)) << c.name;

  const char* accepted[] = {"user_id", "Kx9-_QpZ", "a b", "\xe0\xa4\x8b\xe0\xa4\xb7\xe0\xa4\xbf" /* ऋषि */, "-12", "0"};
  for (const char* key : accepted) EXPECT_TRUE(DatabasePath::IsValidKey(key)) << key;
  // The longest accepted key; 769 bytes are refused above.
  EXPECT_TRUE(DatabasePath::IsValidKey(std::string(768, 'k')));
}

TEST(RealtimeDatabasePath, ParsesSlashSeparatedKeysAndIgnoresEmptySegments) {
  const auto path = DatabasePath::Parse("/all_scores//uid42/");
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->Keys(), (std::vector<std::string>{"all_scores", "uid42"}));
  EXPECT_EQ(path->ToString(), "all_scores/uid42");
  EXPECT_EQ(path->LastKey(), "uid42");
  EXPECT_EQ(path->Parent().ToString(), "all_scores");
  // An empty path is the root and not an error, although an empty key is refused.
  EXPECT_TRUE(DatabasePath::Parse("")->IsRoot());

  std::string reason;
  EXPECT_FALSE(DatabasePath::Parse("all_scores/bad.key", &reason).has_value());
  EXPECT_EQ(reason, "'.' in key");
}

TEST(RealtimeDatabasePath, ValuesWithBadMemberKeysOrNumbersAreRefused) {
  struct Case {
    const char* name;
    services::DatabaseValue value;
  };
  const Case refused[] = {
      {"dot in member", {{"score.best", 1}}},
      {"nested bad member", {{"data", {{"a$b", 1}}}}},
      {"not finite", {{"score", std::numeric_limits<double>::infinity()}}},
      {"text not UTF-8", {{"username", "caf\xe9"}}},
  };
  for (const Case& c : refused) {
    std::string problem;
    EXPECT_FALSE(services::ValueForStorage(c.value, problem).has_value()) << c.name;
    EXPECT_FALSE(problem.empty()) << c.name;
  }
}

TEST(RealtimeDatabasePath, StorageFormDropsNullsAndEmptyMapsAndTurnsListsIntoMaps) {
  std::string problem;
  // "c" loses its null member, is then empty itself and goes too, so emptiness has to be judged
  // after the members are cleaned.
  const auto stored = services::ValueForStorage(
      services::DatabaseValue::parse(R"({"a": null, "b": {}, "c": {"d": null}, "list": ["x", "y"], "n": 7})"), problem);
  ASSERT_TRUE(stored.has_value()) << problem;
  EXPECT_EQ(*stored, services::DatabaseValue::parse(R"({"list": {"0": "x", "1": "y"}, "n": 7})"));
  EXPECT_TRUE((*stored)["n"].is_number_integer());  // parsed as unsigned, kept as a signed integer
  // When nothing is left, the result is a null value, not a refusal.
  EXPECT_TRUE(services::ValueForStorage(services::DatabaseValue::parse(R"({"a": {}})"), problem)->is_null());
}
