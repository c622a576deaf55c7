// The query rules of the realtime database (ordering across kinds, ties by
// key, inclusive ranges, limits after the range), checked on the embedded
// store and on the in-memory evaluation with one table of cases.

#include <gtest/gtest.h>

#include <sstream>

#include "services/firebase/database/DatabaseTestSupport.h"
#include "services/firebase/database/QueryCases.h"
#include "services/firebase/database/QueryEvaluator.h"

using services::DatabaseValue;
using services::Query;

namespace {

using dbtest::Case;
using dbtest::kLevels;
using dbtest::kScores;
using dbtest::LevelCases;
using dbtest::ScoreCases;

// Puts the keys in the form of the expected column: a space goes before each key but the first, so
// 2 and 10 become "2 10".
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

  // Runs each case as a real read below the node. The ASSERT leaves this helper, not the calling
  // test: a failed read skips the rest of its table, and the test still goes on to the next table.
  void CheckStore(const services::DatabaseReference& node, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const auto result = dbtest::ReadNow(c.build(node));
      ASSERT_TRUE(result.IsCompleted()) << c.name << ": " << result.error;
      EXPECT_EQ(Joined(dbtest::ChildKeys(result.value)), c.expected) << c.name;
      EXPECT_EQ(result.value.ChildrenCount(), dbtest::ChildKeys(result.value).size()) << c.name;
      // The conversion to std::string makes this a comparison of text; two plain char pointers
      // would be compared by address. A query that selects no keys must give a snapshot that does
      // not exist.
      EXPECT_EQ(result.value.Exists(), std::string(c.expected) != "") << c.name;
    }
  }

  // Takes the tree from the same JSON text the fixture stored, and the database node serves just
  // to build the query. What is selected here therefore does not depend on what the store reads
  // back.
  void CheckEvaluator(const services::DatabaseReference& node, const char* tree, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const auto keys = services::QueryEvaluator::SelectChildKeys(DatabaseValue::parse(tree), c.build(node).Shape());
      EXPECT_EQ(Joined(keys), c.expected) << c.name;
    }
  }

  dbtest::QuietLog log;
  dbtest::TempFolder folder;
  std::unique_ptr<services::SqliteRealtimeDatabase> database = dbtest::OpenDatabase(folder.Path() / "board.sqlite");
};

}  // namespace

TEST_F(RealtimeDatabaseQuery, EmbeddedStoreFollowsTheOrderingRangeAndLimitRules) {
  // An example of why the limit must come after the range: StartAt(5) leaves 2 10 a f l b k h, and
  // the first two of these are 2 and 10. Limiting first would keep e and j, and the range would
  // then drop both.
  CheckStore(database->GetReference("all_scores"), ScoreCases());
  CheckStore(database->GetReference("players"), LevelCases());
}

TEST_F(RealtimeDatabaseQuery, InMemoryEvaluationFollowsTheSameRules) {
  // The case at a double's limit needs an exact comparison of integer and double: 9007199254740993
  // has no double of its own, and rounded to 9007199254740992 it would wrongly fall inside the
  // range.
  CheckEvaluator(database->GetReference("all_scores"), kScores, ScoreCases());
  CheckEvaluator(database->GetReference("players"), kLevels, LevelCases());
}

TEST_F(RealtimeDatabaseQuery, SelectedChildrenCarryTheirWholeValue) {
  // The bound is a double and the stored scores are integers, yet 2, 10, a and f all match:
  // numbers compare by value. The text "5" of b is another kind and stays out.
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
  // Building a refused shape raises nothing; the error shows when the query is read. A range needs
  // OrderByChild, while a limit alone is allowed and goes by key. The bad member path is the one
  // row with a different code.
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
