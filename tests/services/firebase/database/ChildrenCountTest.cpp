// Counting a query's children: the count is always the size of the read of
// the same query (ordering, range, limit), on the embedded store, on the
// in-memory evaluation and through the read-and-count fallback that
// adapters without a count of their own inherit; it fails as the read
// fails, and the store answers it from its indexes.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/firebase/database/DatabaseTestSupport.h"
#include "services/firebase/database/QueryCases.h"
#include "services/firebase/database/QueryEvaluator.h"
#include "services/firebase/database/SqliteTreeSql.h"

using services::DatabaseErrorCode;
using services::DatabaseValue;
using services::Query;

namespace {

// Counts the starts of runs of non-space characters, so leading, trailing or repeated spaces add
// nothing: "a b  c" gives 3 and "" gives 0.
std::size_t KeyCount(const char* spaceSeparated) {
  std::size_t count = 0;
  bool inKey = false;
  for (const char* c = spaceSeparated; *c; ++c) {
    if (*c != ' ' && !inKey) ++count;
    inKey = *c != ' ';
  }
  return count;
}

// An adapter that only reads: its counts come from the interface's
// fallback, which reads the children and counts them.
class ReadOnlyAdapter : public services::RealtimeDatabase {
 public:
  explicit ReadOnlyAdapter(services::RealtimeDatabase& inner) : mInner(inner) {}
  std::string Url() const override { return mInner.Url(); }
  void ReadOnce(const services::QuerySpec& query, services::TaskCallback<services::DataSnapshot> done) override {
    mInner.ReadOnce(query, std::move(done));
  }
  void Write(const services::DatabasePath& path, const DatabaseValue& value,
             services::TaskCallback<services::NoValue> done) override {
    mInner.Write(path, value, std::move(done));
  }
  services::ListenerId AddChildListener(const services::QuerySpec& query, services::ChildListener listener) override {
    return mInner.AddChildListener(query, std::move(listener));
  }
  void RemoveChildListener(services::ListenerId id) override { mInner.RemoveChildListener(id); }

 private:
  // Borrowed, not owned: the wrapped database has to outlive the adapter.
  services::RealtimeDatabase& mInner;
};

// A board large enough that reads select hundreds of children, with every
// kind of score, ties, children without the member, a child that is a
// plain value and extra members. Deterministic.
DatabaseValue LargeBoard() {
  DatabaseValue board = DatabaseValue::object();
  // 400 is a multiple of 8, so each remainder occurs 50 times: 50 children without a score, 50
  // booleans, 150 integers, 50 fractions, 50 texts and 50 maps.
  for (int i = 0; i < 400; ++i) {
    DatabaseValue child = {{"name", "p" + std::to_string(i)}, {"extra", {{"level", i % 9}}}};
    switch (i % 8) {
      case 0:
        break;  // no score
      case 1:
        // Gives both booleans: i = 1 yields false and i = 9 yields true.
        child["score"] = (i % 3) == 0;
        break;
      case 2:
      case 3:
      case 4:
        // At most 50 different values for 150 children. For example p2 (74 % 50) and p52 (1924 %
        // 50) both score 24, so the order among equal scores is exercised too.
        child["score"] = (i * 37) % 50;  // many ties
        break;
      case 5:
        // Here i % 40 can only be 5, 13, 21, 29 or 37, so ten children share each of 5.5, 13.5,
        // 21.5, 29.5 and 37.5. The half puts them between the integer scores.
        child["score"] = (i % 40) + 0.5;
        break;
      case 6:
        // Each text begins with "t", so a range that starts at "t" takes in all of them: i = 6
        // gives "t6" and i = 14 gives "t1".
        child["score"] = "t" + std::to_string(i % 13);
        break;
      case 7:
        child["score"] = {{"nested", i}};
        break;
    }
    board["p" + std::to_string(i)] = std::move(child);
  }
  // The 401st child has no members at all, so ordering by "score" or by "extra/level" finds
  // nothing in it.
  board["plain"] = 12;
  return board;
}

// A named way to narrow a query. `build` is handed the starting reference and returns the finished
// query, so the table itself needs no database and can be applied to whichever node a test
// chooses.
struct LargeCase {
  const char* name;
  std::function<Query(const Query&)> build;
};

const std::vector<LargeCase>& LargeCases() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for every caller.
  static const std::vector<LargeCase> cases = {
      {"whole node", [](const Query& q) { return q; }},
      {"everything by score", [](const Query& q) { return q.OrderByChild("score"); }},
      {"at or above a score", [](const Query& q) { return q.OrderByChild("score").StartAt(20); }},
      {"at or above a fraction", [](const Query& q) { return q.OrderByChild("score").StartAt(20.5); }},
      {"scores between", [](const Query& q) { return q.OrderByChild("score").StartAt(10).EndAt(30); }},
      {"last hundred up to a score",
       [](const Query& q) { return q.OrderByChild("score").EndAt(20).LimitToLast(100); }},
      {"first 250 by score", [](const Query& q) { return q.OrderByChild("score").LimitToFirst(250); }},
      {"last 300 by score", [](const Query& q) { return q.OrderByChild("score").LimitToLast(300); }},
      {"text and maps", [](const Query& q) { return q.OrderByChild("score").StartAt("t"); }},
      {"no score and booleans, first 70",
       [](const Query& q) { return q.OrderByChild("score").StartAt(nullptr).EndAt(true).LimitToFirst(70); }},
      {"limit larger than the range",
       [](const Query& q) { return q.OrderByChild("score").StartAt(45).LimitToFirst(1000); }},
      {"last 150 by key", [](const Query& q) { return q.LimitToLast(150); }},
      {"nested member", [](const Query& q) { return q.OrderByChild("extra/level").StartAt(4).LimitToLast(120); }},
  };
  return cases;
}

// Gives each test its own database file, filled with two small hand-written boards and the large
// generated one. Tests that need a broken or differently configured database open further files in
// the same folder.
class ChildrenCount : public ::testing::Test {
 protected:
  void SetUp() override {
    // WriteNow waits for each write to finish before the next begins. A failed assertion here also
    // keeps the test body from running, so no test counts a half-filled file.
    ASSERT_TRUE(
        dbtest::WriteNow(database->GetReference("all_scores"), DatabaseValue::parse(dbtest::kScores)).IsCompleted());
    ASSERT_TRUE(
        dbtest::WriteNow(database->GetReference("players"), DatabaseValue::parse(dbtest::kLevels)).IsCompleted());
    ASSERT_TRUE(dbtest::WriteNow(database->GetReference("board"), LargeBoard()).IsCompleted());
  }

  // The count of `query` equals its read's size; with `expected` >= 0, also that.
  void ExpectCountMatchesRead(const Query& query, const std::string& name, std::int64_t expected = -1) {
    const auto read = dbtest::ReadNow(query);
    const auto count = dbtest::CountNow(query);
    // A fatal assertion leaves only this helper, not the test that called it: a loop over cases
    // goes on with the next one after a failure.
    ASSERT_TRUE(read.IsCompleted()) << name << ": " << read.error;
    ASSERT_TRUE(count.IsCompleted()) << name << ": " << count.error;
    EXPECT_EQ(count.value, static_cast<std::int64_t>(read.value.ChildrenCount())) << name;
    if (expected >= 0) {
      EXPECT_EQ(count.value, expected) << name;
    }
  }

  dbtest::QuietLog log;
  dbtest::TempFolder folder;
  // Must stay declared after `folder`: its initializer uses the folder's path, and members are
  // destroyed in reverse order, so the database closes before the folder is deleted.
  std::unique_ptr<services::SqliteRealtimeDatabase> database = dbtest::OpenDatabase(folder.Path() / "board.sqlite");
};

}  // namespace

TEST_F(ChildrenCount, EqualsTheSizeOfTheReadForEveryOrderingRangeAndLimit) {
  const struct {
    const char* node;
    const std::vector<dbtest::Case>& cases;
  } boards[] = {{"all_scores", dbtest::ScoreCases()}, {"players", dbtest::LevelCases()}};
  for (const auto& board : boards) {
    for (const dbtest::Case& c : board.cases) {
      // The expected number comes from the hand-written key list of the case. Without it, a read
      // and a count that are wrong in the same way would still agree.
      ExpectCountMatchesRead(c.build(database->GetReference(board.node)), c.name,
                             static_cast<std::int64_t>(KeyCount(c.expected)));
    }
  }
}

TEST_F(ChildrenCount, CountsPlainNodesLeavesAndMissingNodes) {
  const struct {
    const char* path;
    std::int64_t expected;
  } cases[] = {
      {"all_scores", 14},   // every child, with or without a score, plain values too
      {"all_scores/a", 1},  // a map with one member
      {"all_scores/j", 0},  // a plain value has no children
      {"nowhere", 0},       // nothing stored there
      {"", 3},              // the root: all_scores, players, board
  };
  for (const auto& c : cases) ExpectCountMatchesRead(database->GetReference(c.path), c.path, c.expected);
}

TEST_F(ChildrenCount, LargeResultsAreCountedAndReadLikeTheInMemoryEvaluation) {
  // LargeBoard is deterministic, so this second copy equals the one SetUp wrote and can serve as
  // the reference for what the store returns.
  const DatabaseValue tree = LargeBoard();
  const auto board = database->GetReference("board");
  for (const LargeCase& c : LargeCases()) {
    const Query query = c.build(board);
    // The in-memory evaluation sets the expected result. For the case limited to the first 70, 51
    // children have no score (50 of them plus "plain") and 50 have a boolean, so the limit cuts a
    // range of 101.
    const auto keys = services::QueryEvaluator::SelectChildKeys(tree, query.Shape());
    ExpectCountMatchesRead(query, c.name, static_cast<std::int64_t>(keys.size()));
    EXPECT_EQ(services::QueryEvaluator::CountChildren(tree, query.Shape()), static_cast<std::int64_t>(keys.size()));
    const auto read = dbtest::ReadNow(query);
    ASSERT_TRUE(read.IsCompleted()) << c.name;
    // Compares the order of the keys as well, which equal counts could not reveal.
    EXPECT_EQ(dbtest::ChildKeys(read.value), keys) << c.name;
    // Each key was selected from `tree`, so the lookup in the constant tree finds an existing
    // member. The comparison shows that a child's whole value is returned, not just the member it
    // was ordered by.
    for (const std::string& key : keys) EXPECT_EQ(read.value.Child(key).Value(), tree[key]) << c.name << " " << key;
  }
}

TEST_F(ChildrenCount, AdaptersWithoutTheirOwnCountReadAndCount) {
  // References are taken from the adapter, not from `database`, since a query counts through the
  // database it was made from.
  ReadOnlyAdapter adapter(*database);
  for (const dbtest::Case& c : dbtest::ScoreCases()) {
    const auto fallback = dbtest::CountNow(c.build(adapter.GetReference("all_scores")));
    ASSERT_TRUE(fallback.IsCompleted()) << c.name;
    EXPECT_EQ(fallback.value, static_cast<std::int64_t>(KeyCount(c.expected))) << c.name;
  }
  // A limit of 0 is refused, and the fallback has to pass that failure on instead of reporting
  // zero children.
  const auto refused = dbtest::CountNow(adapter.GetReference("all_scores").LimitToFirst(0));
  EXPECT_TRUE(refused.IsFaulted());
}

TEST_F(ChildrenCount, FailsAsTheReadFails) {
  // Each fault gets a database of its own, so the fixture's working one remains available for the
  // rows where the query or the path is at fault.
  auto failing = dbtest::OpenDatabase(folder.Path() / "failing.sqlite", /*fail=*/true);
  auto incomplete = dbtest::OpenDatabase(folder.Path() / "incomplete.sqlite", false, /*incomplete=*/true);
  auto unusable = dbtest::OpenDatabase(folder.Path());  // a folder where the file should be
  // The refused query calls StartAt(1) without OrderByChild, while the other rows pass the same
  // bound together with an ordering. The last row's query was never tied to a database.
  const struct {
    const char* name;
    Query query;
    services::TaskStatus status;
    DatabaseErrorCode code;
  } cases[] = {
      {"failure switch", failing->GetReference("all_scores").OrderByChild("score").StartAt(1),
       services::TaskStatus::Faulted, DatabaseErrorCode::OperationFailed},
      {"reads left incomplete", incomplete->GetReference("all_scores").OrderByChild("score").StartAt(1),
       services::TaskStatus::Canceled, DatabaseErrorCode::OperationFailed},
      {"unusable file", unusable->GetReference("all_scores").OrderByChild("score").StartAt(1),
       services::TaskStatus::Faulted, DatabaseErrorCode::Unavailable},
      {"refused query", database->GetReference("all_scores").StartAt(1), services::TaskStatus::Faulted,
       DatabaseErrorCode::InvalidQuery},
      {"bad key", database->GetReference("all#scores").OrderByChild("score"), services::TaskStatus::Faulted,
       DatabaseErrorCode::InvalidPath},
      {"no database", Query().OrderByChild("score"), services::TaskStatus::Faulted, DatabaseErrorCode::Unavailable},
  };
  for (const auto& c : cases) {
    const auto count = dbtest::CountNow(c.query);
    EXPECT_EQ(count.status, c.status) << c.name;
    // A cancelled task is judged by its status alone; the code in that row is not compared.
    if (c.status == services::TaskStatus::Faulted) {
      EXPECT_EQ(count.errorCode, static_cast<int>(c.code)) << c.name << ": " << count.error;
    }
    // Whatever the reason, a count that did not complete carries 0 as its value.
    EXPECT_EQ(count.value, 0) << c.name;
  }
}

// Each read and count statement is answered through an index (never a
// scan of the whole table, never a sort of its own).
TEST_F(ChildrenCount, StoreStatementsUseTheIndexes) {
  namespace sql = services::tree_sql;
  // `index` is a piece of text that SQLite's plan for the statement has to contain.
  const struct {
    const char* name;
    const char* statement;
    const char* index;
  } cases[] = {
      {"count scores of one kind", sql::kCountMemberRowsOfRank, "USING COVERING INDEX node_by_member"},
      {"count scores from a value", sql::kCountMemberRowsFrom, "USING COVERING INDEX node_by_member"},
      {"count scores up to a value", sql::kCountMemberRowsUpTo, "USING COVERING INDEX node_by_member"},
      {"count scores between two values", sql::kCountMemberRowsBetween, "USING COVERING INDEX node_by_member"},
      {"count children", sql::kCountChildren, "USING COVERING INDEX node_children"},
      {"children by score", sql::kMemberRowsAscending, "USING COVERING INDEX node_by_member"},
      {"children by score, from the top", sql::kMemberRowsDescending, "USING COVERING INDEX node_by_member"},
      {"children by key", sql::kChildPathsAscending, "USING COVERING INDEX node_children"},
      {"children by key, from the end", sql::kChildPathsDescending, "USING COVERING INDEX node_children"},
      {"a node's row", sql::kNodeRow, "USING PRIMARY KEY"},
      {"a node's subtree", sql::kRowsBelow, "USING PRIMARY KEY"},
  };
  sqlite3* db = nullptr;
  // A second connection to the file that SetUp filled, since a statement can only be prepared
  // where its tables and indexes exist. Opened read-only, a missing file is an error and not a new
  // empty database.
  ASSERT_EQ(sqlite3_open_v2((folder.Path() / "board.sqlite").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  for (const auto& c : cases) {
    sqlite3_stmt* plan = nullptr;
    // EXPLAIN QUERY PLAN describes how the statement would run without running it, so its
    // parameters can stay unbound.
    ASSERT_EQ(sqlite3_prepare_v2(db, (std::string("EXPLAIN QUERY PLAN ") + c.statement).c_str(), -1, &plan, nullptr),
              SQLITE_OK)
        << c.name << ": " << sqlite3_errmsg(db);
    std::string details;
    // Column 3 of a plan row holds its readable description. A plan may have several rows, so they
    // are joined before searching.
    while (sqlite3_step(plan) == SQLITE_ROW)
      details += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)) + std::string("\n");
    // Done in each round because sqlite3_close refuses to close a connection that still has
    // unfinished statements.
    sqlite3_finalize(plan);
    EXPECT_NE(details.find(c.index), std::string::npos) << c.name << ":\n" << details;
    // SQLite writes SEARCH for a lookup that narrows the rows and SCAN for a walk over all of
    // them. This also rejects walking a whole index, which reads "SCAN node USING ...".
    EXPECT_EQ(details.find("SCAN node"), std::string::npos) << c.name << ":\n" << details;
    // SQLite reports a temporary B-tree when it has to sort or group rows itself because no index
    // delivers them in the wanted order.
    EXPECT_EQ(details.find("TEMP B-TREE"), std::string::npos) << c.name << ":\n" << details;
  }
  sqlite3_close(db);
}

// A player's rank counts the records at or above a score; the store keeps a
// histogram of the scores for it, which must follow every change of a score
// and a file written before the histogram was kept.
TEST_F(ChildrenCount, RanksFollowScoresThatChangeAndRecordsThatGo) {
  // Reads the `database` member anew on each call, so the same check works after the database is
  // closed and reopened below.
  const auto expectRanksMatchReads = [&](const std::string& when) {
    // The bounds include values around 64 and 4096, a fraction and a negative number. Scores from
    // 1e9 upwards can only come from the doubled branch below, as the others stay under 5000000.
    for (const double from : {0.0, 0.5, 1.0, 7.0, 63.0, 64.0, 65.0, 4095.0, 4096.0, 100000.0, 262144.0, 1e9, 3e9, -5.0})
      ExpectCountMatchesRead(database->GetReference("ranked").OrderByChild("score").StartAt(from),
                             when + " from " + std::to_string(from));
  };
  DatabaseValue ranked = DatabaseValue::object();
  // A fixed seed makes every run use the same scores.
  std::uint32_t seed = 2024;
  // Unsigned arithmetic wraps modulo 2^32 by definition, so the sequence is the same on every
  // platform. The rewritten scores further down continue it.
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < 600; ++i) {
    const std::uint32_t r = next();
    DatabaseValue score;
    // The same number picks the kind and the value, which narrows some kinds: r % 6 == 0 means r
    // is even, so r % 70 yields only the even scores 0 to 68.
    switch (r % 6) {
      case 0: score = static_cast<int>(r % 70); break;             // ties near the bottom
      case 1: score = static_cast<std::int64_t>(r % 5000000); break;
      case 2: score = static_cast<double>(r % 9000) + 0.25; break;
      case 3: score = -static_cast<int>(r % 40); break;
      // Widened before doubling, because the product would wrap in 32 bits: r = 4000000000 gives
      // 8000000000, not 3705032704.
      case 4: score = static_cast<std::int64_t>(r) * 2; break;    // beyond the first billion
      // Text sorts above all numbers, so these records belong to every range that starts at a
      // number and has no end.
      default: score = "no score"; break;
    }
    ranked["r" + std::to_string(i)] = {{"score", score}, {"name", "p" + std::to_string(i)}};
  }
  ASSERT_TRUE(dbtest::WriteNow(database->GetReference("ranked"), ranked).IsCompleted());
  expectRanksMatchReads("written");

  // Touches 200 of the 600 records: the even ones (0, 6, 12, ...) get a new score and the odd ones
  // (3, 9, 15, ...) are removed, leaving 500.
  for (int i = 0; i < 600; i += 3) {
    const std::string key = "r" + std::to_string(i);
    if (i % 2 == 0) {
      // Writes only the score below the record, whereas the first fill wrote the whole node at
      // once.
      ASSERT_TRUE(dbtest::WriteNow(database->GetReference("ranked/" + key + "/score"), static_cast<int>(next() % 100))
                      .IsCompleted());
    } else {
      // Writing null removes the record.
      ASSERT_TRUE(dbtest::WriteNow(database->GetReference("ranked/" + key), DatabaseValue()).IsCompleted());
    }
  }
  expectRanksMatchReads("changed and removed");

  // The same file as the first format wrote it: no histogram yet.
  const std::filesystem::path file = folder.Path() / "board.sqlite";
  // The service has to let go of the file before its tables are changed from outside.
  database.reset();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The drops have no IF EXISTS and sqlite3_exec stops at the first error, so SQLITE_OK also
    // proves that the four triggers and the table were there under these names. user_version is a
    // number in the file header that SQLite leaves to the application.
    ASSERT_EQ(sqlite3_exec(db,
                           "DROP TRIGGER member_count_insert; DROP TRIGGER member_count_delete;"
                           " DROP TRIGGER member_count_update_old; DROP TRIGGER member_count_update_new;"
                           " DROP TABLE member_count; PRAGMA user_version = 1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  database = dbtest::OpenDatabase(file);
  expectRanksMatchReads("reopened from the first format");
}
