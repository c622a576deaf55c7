// The store's batch write of several children (how a large board is seeded):
// the file it leaves reads and counts as the one that single writes of each
// child leave, the children it does not name stay, and a refused batch leaves
// nothing of itself behind.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "services/firebase/database/DatabaseTestSupport.h"
#include "services/firebase/database/SqliteTreeStore.h"

using services::DatabasePath;
using services::DatabaseValue;
using services::QuerySpec;
using services::SqliteTreeStore;
using services::StoreError;

namespace {

DatabasePath Path(const char* text) { return *DatabasePath::Parse(text); }

DatabaseValue Record(int i) {
  return {{"username", "Player " + std::to_string(i)}, {"score", (i * 37) % 23}, {"gems", {{"gem1", i % 3}}}};
}

DatabaseValue Whole(SqliteTreeStore& store) {
  StoreError error;
  QuerySpec whole;
  const auto read = store.Read(whole, error);
  EXPECT_TRUE(read.has_value()) << error.message;
  return read ? read->Value() : DatabaseValue();
}

// The rank-like counts: children with a score at or above each value.
std::vector<std::int64_t> CountsFrom(SqliteTreeStore& store) {
  std::vector<std::int64_t> counts;
  for (int from = -1; from <= 24; ++from) {
    QuerySpec atOrAbove;
    atOrAbove.path = Path("all_scores");
    atOrAbove.orderByChild = Path("score");
    atOrAbove.startAt = from;
    StoreError error;
    counts.push_back(store.Count(atOrAbove, error).value_or(-1));
  }
  return counts;
}

std::int64_t RevisionOf(SqliteTreeStore& store) {
  StoreError error;
  return store.Revision(error).value_or(-1);
}

class WriteChildrenTest : public ::testing::Test {
 protected:
  dbtest::TempFolder folder;
  SqliteTreeStore single{folder.Path() / "single.sqlite", 1000};
  SqliteTreeStore batched{folder.Path() / "batched.sqlite", 1000};

  // The same board before the batch in both files: players 0..29, and a
  // node beside the board.
  void SetUp() override {
    StoreError error;
    for (SqliteTreeStore* store : {&single, &batched}) {
      for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(store->Write(Path(("all_scores/p" + std::to_string(i)).c_str()), Record(i), error))
            << error.message;
      ASSERT_TRUE(store->Write(Path("settings/season"), 3, error)) << error.message;
    }
  }
};

TEST_F(WriteChildrenTest, LeavesWhatOneWritePerChildLeaves) {
  // Players 20..59: ten replaced (with other members), forty new.
  DatabaseValue batch = DatabaseValue::object();
  StoreError error;
  for (int i = 20; i < 60; ++i) {
    DatabaseValue record = Record(i * 7);
    if (i < 30) record = {{"score", i}, {"username", "renamed"}};
    batch["p" + std::to_string(i)] = record;
    ASSERT_TRUE(single.Write(Path(("all_scores/p" + std::to_string(i)).c_str()), record, error)) << error.message;
  }
  const std::int64_t before = RevisionOf(batched);
  ASSERT_TRUE(batched.WriteChildren(Path("all_scores"), batch, error)) << error.message;
  EXPECT_EQ(RevisionOf(batched), before + 1);

  EXPECT_EQ(Whole(batched), Whole(single));
  EXPECT_EQ(Whole(batched)["all_scores"].size(), 60u);
  EXPECT_FALSE(Whole(batched)["all_scores"]["p25"].contains("gems"));  // a replaced child keeps nothing old
  EXPECT_EQ(CountsFrom(batched), CountsFrom(single));
}

TEST_F(WriteChildrenTest, MakesTheParentWhenItIsNew) {
  StoreError error;
  const DatabaseValue batch = {{"a", Record(1)}, {"b", Record(2)}};
  ASSERT_TRUE(batched.WriteChildren(Path("boards/week1"), batch, error)) << error.message;
  ASSERT_TRUE(single.Write(Path("boards/week1/a"), Record(1), error));
  ASSERT_TRUE(single.Write(Path("boards/week1/b"), Record(2), error));
  EXPECT_EQ(Whole(batched), Whole(single));
}

TEST_F(WriteChildrenTest, ARefusedBatchLeavesNothingOfItself) {
  const DatabaseValue unchanged = Whole(batched);
  const std::int64_t revision = RevisionOf(batched);
  const DatabaseValue refused[] = {
      {{"p1", {{"score", 1000}}}, {"p2", nullptr}},  // a null child
      DatabaseValue::array({1, 2}),                  // not a map of children
  };
  for (const DatabaseValue& batch : refused) {
    SCOPED_TRACE(batch.dump());
    StoreError error;
    EXPECT_FALSE(batched.WriteChildren(Path("all_scores"), batch, error));
    EXPECT_EQ(error.code, services::DatabaseErrorCode::InvalidValue);
    EXPECT_EQ(Whole(batched), unchanged);
    EXPECT_EQ(RevisionOf(batched), revision);
  }
}

}  // namespace
