// The query rules of the realtime database (ordering across kinds, ties by
// key, inclusive ranges, limits after the range), checked on the embedded
// store and on the in-memory evaluation with one table of cases.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "services/firebase/database/DatabaseTestSupport.h"
#include "services/firebase/database/QueryEvaluator.h"

using services::DatabaseValue;
using services::Query;

namespace {

// Ordered by "score": e, j (no score) d (false) c (true) i g 2 10 a f l
// (numbers; 2, 10, a, f tie at 5 and go by key) b k (text) h (a map).
const char* kScores = R"({
  "a": {"score": 5}, "b": {"score": "5"}, "c": {"score": true}, "d": {"score": false},
  "e": {"name": "x"}, "f": {"score": 5}, "g": {"score": 2.5}, "h": {"score": {"x": 1}},
  "i": {"score": -3}, "10": {"score": 5}, "2": {"score": 5}, "j": 7, "k": {"score": "apple"},
  "l": {"score": 9007199254740993}
})";

// Ordered by "data/level": p3 (data is text), p4 (no data), p2 (1), p1 (3).
const char* kLevels = R"({
  "p1": {"data": {"level": 3}}, "p2": {"data": {"level": 1}}, "p3": {"data": "x"}, "p4": {"name": "n"}
})";

struct Case {
  const char* name;
  std::function<Query(const Query&)> build;
  const char* expected;  // keys in order, space-separated
};

Query ByScore(const Query& q) { return q.OrderByChild("score"); }
Query ByLevel(const Query& q) { return q.OrderByChild("data/level"); }

const std::vector<Case>& ScoreCases() {
  static const std::vector<Case> cases = {
      {"everything", [](const Query& q) { return ByScore(q); }, "e j d c i g 2 10 a f l b k h"},
      {"start at a number", [](const Query& q) { return ByScore(q).StartAt(5); }, "2 10 a f l b k h"},
      {"start at the same number as a fraction", [](const Query& q) { return ByScore(q).StartAt(5.0); },
       "2 10 a f l b k h"},
      {"end at a number", [](const Query& q) { return ByScore(q).EndAt(5); }, "e j d c i g 2 10 a f"},
      {"numbers between, both ends inclusive", [](const Query& q) { return ByScore(q).StartAt(2.5).EndAt(5); },
       "g 2 10 a f"},
      {"start then first two", [](const Query& q) { return ByScore(q).StartAt(5).LimitToFirst(2); }, "2 10"},
      {"end then last three", [](const Query& q) { return ByScore(q).EndAt(5).LimitToLast(3); }, "10 a f"},
      {"last two of all", [](const Query& q) { return ByScore(q).LimitToLast(2); }, "k h"},
      {"first three of all", [](const Query& q) { return ByScore(q).LimitToFirst(3); }, "e j d"},
      {"start at null", [](const Query& q) { return ByScore(q).StartAt(nullptr).LimitToFirst(1); }, "e"},
      {"end at null", [](const Query& q) { return ByScore(q).EndAt(nullptr); }, "e j"},
      {"end at false", [](const Query& q) { return ByScore(q).EndAt(false); }, "e j d"},
      {"equal to true", [](const Query& q) { return ByScore(q).EqualTo(true); }, "c"},
      {"equal to a number", [](const Query& q) { return ByScore(q).EqualTo(-3); }, "i"},
      {"start at text", [](const Query& q) { return ByScore(q).StartAt("5"); }, "b k h"},
      {"text between", [](const Query& q) { return ByScore(q).StartAt("a").EndAt("b"); }, "k"},
      {"end at text, last two", [](const Query& q) { return ByScore(q).EndAt("5").LimitToLast(2); }, "l b"},
      {"across numbers and text", [](const Query& q) { return ByScore(q).StartAt(100).EndAt("4"); }, "l"},
      {"empty range", [](const Query& q) { return ByScore(q).StartAt(6).EndAt(4); }, ""},
      {"limit beyond the range takes children without the member",
       [](const Query& q) { return ByScore(q).EndAt(4).LimitToLast(20); }, "e j d c i g"},
      {"integer just past a double's precision",
       [](const Query& q) { return ByScore(q).StartAt(9).EndAt(9007199254740992.0); }, ""},
      {"first three by key", [](const Query& q) { return q.LimitToFirst(3); }, "2 10 a"},
      {"last two by key", [](const Query& q) { return q.LimitToLast(2); }, "k l"},
  };
  return cases;
}

const std::vector<Case>& LevelCases() {
  static const std::vector<Case> cases = {
      {"nested member, everything", [](const Query& q) { return ByLevel(q); }, "p3 p4 p2 p1"},
      {"nested member, start at", [](const Query& q) { return ByLevel(q).StartAt(2); }, "p1"},
      {"nested member, last three", [](const Query& q) { return ByLevel(q).LimitToLast(3); }, "p4 p2 p1"},
  };
  return cases;
}

std::string Joined(const std::vector<std::string>& keys) {
  std::ostringstream text;
  for (std::size_t i = 0; i < keys.size(); ++i) text << (i ? " " : "") << keys[i];
  return text.str();
}

class RealtimeDatabaseQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dbtest::WriteNow(database->GetReference("all_scores"), DatabaseValue::parse(kScores)).IsCompleted());
    ASSERT_TRUE(dbtest::WriteNow(database->GetReference("players"), DatabaseValue::parse(kLevels)).IsCompleted());
  }

  void CheckStore(const services::DatabaseReference& node, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const auto result = dbtest::ReadNow(c.build(node));
      ASSERT_TRUE(result.IsCompleted()) << c.name << ": " << result.error;
      EXPECT_EQ(Joined(dbtest::ChildKeys(result.value)), c.expected) << c.name;
      EXPECT_EQ(result.value.ChildrenCount(), dbtest::ChildKeys(result.value).size()) << c.name;
      EXPECT_EQ(result.value.Exists(), std::string(c.expected) != "") << c.name;
    }
  }

  void CheckEvaluator(const services::DatabaseReference& node, const char* tree, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const auto keys = services::QueryEvaluator::SelectChildKeys(DatabaseValue::parse(tree), c.build(node).Spec());
      EXPECT_EQ(Joined(keys), c.expected) << c.name;
    }
  }

  dbtest::QuietLog log;
  dbtest::TempFolder folder;
  std::unique_ptr<services::SqliteRealtimeDatabase> database = dbtest::OpenDatabase(folder.Path() / "board.sqlite");
};

}  // namespace

TEST_F(RealtimeDatabaseQuery, EmbeddedStoreFollowsTheOrderingRangeAndLimitRules) {
  CheckStore(database->GetReference("all_scores"), ScoreCases());
  CheckStore(database->GetReference("players"), LevelCases());
}

TEST_F(RealtimeDatabaseQuery, InMemoryEvaluationFollowsTheSameRules) {
  CheckEvaluator(database->GetReference("all_scores"), kScores, ScoreCases());
  CheckEvaluator(database->GetReference("players"), kLevels, LevelCases());
}

TEST_F(RealtimeDatabaseQuery, SelectedChildrenCarryTheirWholeValue) {
  const auto result = dbtest::ReadNow(database->GetReference("all_scores").OrderByChild("score").EqualTo(5.0));
  ASSERT_TRUE(result.IsCompleted());
  const auto children = result.value.Children();
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[0].Key(), "2");
  EXPECT_EQ(children[0].Child("score").Value(), DatabaseValue(5));
  EXPECT_EQ(result.value.Key(), "all_scores");
  EXPECT_FALSE(result.value.HasChild("b"));  // outside the range, so not in the result
}

TEST_F(RealtimeDatabaseQuery, RefusedQueryShapesFailTheRead) {
  const auto node = database->GetReference("all_scores");
  struct Refused {
    const char* name;
    Query query;
    services::DatabaseErrorCode code;
  };
  const Refused refused[] = {
      {"two limits", node.OrderByChild("score").LimitToFirst(2).LimitToLast(2),
       services::DatabaseErrorCode::InvalidQuery},
      {"limit of zero", node.LimitToFirst(0), services::DatabaseErrorCode::InvalidQuery},
      {"range without an ordering", node.StartAt(3), services::DatabaseErrorCode::InvalidQuery},
      {"map as a bound", node.OrderByChild("score").EndAt(DatabaseValue::object({{"a", 1}})),
       services::DatabaseErrorCode::InvalidQuery},
      {"start given twice", node.OrderByChild("score").StartAt(1).StartAt(2),
       services::DatabaseErrorCode::InvalidQuery},
      {"bad member path", node.OrderByChild("sc#ore"), services::DatabaseErrorCode::InvalidPath},
  };
  for (const Refused& r : refused) {
    const auto result = dbtest::ReadNow(r.query);
    EXPECT_TRUE(result.IsFaulted()) << r.name;
    EXPECT_EQ(result.errorCode, static_cast<int>(r.code)) << r.name;
  }
}
