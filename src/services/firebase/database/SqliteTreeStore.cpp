#include "services/firebase/database/SqliteTreeStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "services/firebase/database/ChildOrdering.h"
#include "services/firebase/database/QueryEvaluator.h"
#include "services/firebase/database/SqliteStatement.h"
#include "services/firebase/database/SqliteTreeSql.h"

namespace services {
namespace {

// One row per node. `value` has no declared type on purpose: SQLite then
// keeps exactly what was bound (text "123" stays text, 5.0 stays a floating
// point number, 5 an integer). Maps keep value 0 and booleans 0/1; the rank
// tells them apart and orders the kinds. `grandparent` and
// `parent_key_order` let the member index answer "children of P ordered by
// their member c" from rows P/k/c alone.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS node(
  path TEXT PRIMARY KEY NOT NULL,
  parent TEXT NOT NULL,
  grandparent TEXT,
  key TEXT NOT NULL,
  key_order TEXT NOT NULL,
  parent_key_order TEXT,
  type_rank INTEGER NOT NULL,
  value
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS node_children ON node(parent, key_order);
CREATE INDEX IF NOT EXISTS node_by_member ON node(grandparent, key, type_rank, value, parent_key_order);
CREATE TABLE IF NOT EXISTS revision(id INTEGER PRIMARY KEY CHECK (id = 0), value INTEGER NOT NULL);
INSERT OR IGNORE INTO revision(id, value) VALUES (0, 0);
)sql";

// A histogram of the non-negative numbers of each member (grandparent, key),
// kept by triggers in the same transaction as the rows: level 0 counts each
// value, level L each run of 64^L values (bucket = value / 64^L, rounded
// down). "How many children have a member at or above X" (a player's rank)
// then sums at most 63 buckets per level instead of walking every row above
// X in the member index.
std::string MemberCountSchema() {
  static constexpr std::int64_t kWidths[] = {64, 4096, 262144, 16777216, 1073741824};
  const auto bucket = [](const char* row, int level) {
    return level == 0 ? std::string(row) + ".value"
                      : "CAST(" + std::string(row) + ".value / " + std::to_string(kWidths[level - 1]) + " AS INTEGER)";
  };
  const auto add = [&](const char* row) {
    std::string sql;
    for (int level = 0; level <= 5; ++level)
      sql += "INSERT INTO member_count(grandparent, key, level, bucket, n) VALUES (" + std::string(row) +
             ".grandparent, " + row + ".key, " + std::to_string(level) + ", " + bucket(row, level) +
             ", 1) ON CONFLICT DO UPDATE SET n = n + 1;\n";
    return sql;
  };
  const auto remove = [&](const char* row) {
    std::string sql;
    for (int level = 0; level <= 5; ++level) {
      const std::string where = " WHERE grandparent = " + std::string(row) + ".grandparent AND key = " + row +
                                ".key AND level = " + std::to_string(level) + " AND bucket = " + bucket(row, level);
      sql += "UPDATE member_count SET n = n - 1" + where + ";\n";
      sql += "DELETE FROM member_count" + where + " AND n <= 0;\n";
    }
    return sql;
  };
  const std::string counted = ".grandparent IS NOT NULL AND %.type_rank = 3 AND %.value >= 0";
  const auto when = [&](const char* row) {
    std::string condition = std::string(row) + counted;
    for (std::size_t at; (at = condition.find('%')) != std::string::npos;) condition.replace(at, 1, row);
    return condition;
  };
  return "CREATE TABLE IF NOT EXISTS member_count(grandparent TEXT NOT NULL, key TEXT NOT NULL, level INTEGER NOT NULL,"
         " bucket NOT NULL, n INTEGER NOT NULL, PRIMARY KEY(grandparent, key, level, bucket)) WITHOUT ROWID;\n"
         "CREATE TRIGGER IF NOT EXISTS member_count_insert AFTER INSERT ON node WHEN " + when("NEW") +
         " BEGIN\n" + add("NEW") + "END;\n"
         "CREATE TRIGGER IF NOT EXISTS member_count_delete AFTER DELETE ON node WHEN " + when("OLD") +
         " BEGIN\n" + remove("OLD") + "END;\n"
         "CREATE TRIGGER IF NOT EXISTS member_count_update_old AFTER UPDATE OF type_rank, value ON node WHEN " +
         when("OLD") + " BEGIN\n" + remove("OLD") + "END;\n"
         "CREATE TRIGGER IF NOT EXISTS member_count_update_new AFTER UPDATE OF type_rank, value ON node WHEN " +
         when("NEW") + " BEGIN\n" + add("NEW") + "END;\n";
}

// Fills the histogram from the rows of a file written before it was kept.
std::string MemberCountBackfill() {
  static constexpr std::int64_t kWidths[] = {1, 64, 4096, 262144, 16777216, 1073741824};
  std::string sql = "DELETE FROM member_count;\n";
  for (int level = 0; level <= 5; ++level) {
    const std::string bucket =
        level == 0 ? "value" : "CAST(value / " + std::to_string(kWidths[level]) + " AS INTEGER)";
    sql += "INSERT INTO member_count(grandparent, key, level, bucket, n) SELECT grandparent, key, " +
           std::to_string(level) + ", " + bucket +
           ", count(*) FROM node WHERE grandparent IS NOT NULL AND type_rank = 3 AND value >= 0 GROUP BY grandparent, key, " +
           bucket + ";\n";
  }
  return sql;
}

constexpr int kMapRank = static_cast<int>(OrderingRank::Map);
constexpr int kNumberRank = static_cast<int>(OrderingRank::Number);

class StoreFailure : public std::runtime_error {
 public:
  StoreFailure(DatabaseErrorCode code, const std::string& message) : std::runtime_error(message), mCode(code) {}
  DatabaseErrorCode Code() const { return mCode; }

 private:
  DatabaseErrorCode mCode;
};

DatabaseErrorCode CodeForSqlite(int resultCode) {
  switch (resultCode & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
      return DatabaseErrorCode::Unavailable;
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return DatabaseErrorCode::PermissionDenied;
    default:
      return DatabaseErrorCode::OperationFailed;  // busy, locked, read-only, full, I/O
  }
}

// All descendants of `path` have texts in ("path/", "path0"): "0" follows "/".
struct DescendantRange {
  std::string low;
  std::string high;
};
DescendantRange DescendantsOf(const std::string& path) { return {path + "/", path + "0"}; }

void BindOrderedValue(SqliteStatement& statement, int index, const DatabaseValue& value) {
  if (value.is_boolean()) {
    statement.BindInt(index, value.get<bool>() ? 1 : 0);
  } else if (value.is_number_integer() || value.is_number_unsigned()) {
    const DatabaseValue number = NormalizedNumber(value);
    if (number.is_number_integer()) {
      statement.BindInt(index, number.get<std::int64_t>());
    } else {
      statement.BindDouble(index, number.get<double>());
    }
  } else if (value.is_number_float()) {
    statement.BindDouble(index, value.get<double>());
  } else if (value.is_string()) {
    statement.BindText(index, value.get_ref<const std::string&>());
  } else {
    statement.BindInt(index, 0);  // maps; null is never bound as a value
  }
}

DatabaseValue ValueOfRow(const SqliteStatement& statement, int rankColumn, int valueColumn) {
  switch (static_cast<OrderingRank>(statement.ColumnInt(rankColumn))) {
    case OrderingRank::False:
      return false;
    case OrderingRank::True:
      return true;
    case OrderingRank::Number:
      if (statement.ColumnType(valueColumn) == SQLITE_INTEGER) return statement.ColumnInt(valueColumn);
      return statement.ColumnDouble(valueColumn);
    case OrderingRank::Text:
      return statement.ColumnText(valueColumn);
    case OrderingRank::Map:
      return DatabaseValue::object();
    case OrderingRank::Missing:
      break;
  }
  return DatabaseValue();
}

// Builds a tree from rows that arrive in path order: the rows of one map
// come together, so the builder keeps the chain of maps of the last row and
// only descends from where the new row's path leaves it.
class TreeBuilder {
 public:
  explicit TreeBuilder(DatabaseValue& root) : mNodes{&root} {}

  // `relative` is the row's path below the root ("u1/score").
  void Place(std::string_view relative, DatabaseValue value) {
    // Keep the nodes shared with the previous row's path; descend from there.
    std::size_t shared = 0;
    std::size_t start = 0;
    while (shared < mStarts.size()) {
      const std::size_t end = SegmentEnd(relative, start);
      if (relative.substr(start, end - start) != PreviousSegment(shared)) break;
      ++shared;
      if (end == relative.size()) break;
      start = end + 1;
    }
    mNodes.resize(shared + 1);
    mStarts.resize(shared);
    while (start < relative.size()) {
      const std::size_t end = SegmentEnd(relative, start);
      DatabaseValue* parent = mNodes.back();
      if (!parent->is_object()) *parent = DatabaseValue::object();
      auto& members = parent->get_ref<DatabaseValue::object_t&>();
      // Rows mostly arrive in key order: the end is nearly always the right place.
      const auto placed =
          members.emplace_hint(members.end(), std::string(relative.substr(start, end - start)), nullptr);
      mNodes.push_back(&placed->second);  // map nodes never move when siblings are added
      mStarts.push_back(start);
      start = end + 1;
    }
    mPath.assign(relative);
    DatabaseValue* node = mNodes.back();
    if (!(value.is_object() && node->is_object())) *node = std::move(value);
  }

 private:
  static std::size_t SegmentEnd(std::string_view path, std::size_t start) {
    const std::size_t slash = path.find('/', start);
    return slash == std::string_view::npos ? path.size() : slash;
  }
  std::string_view PreviousSegment(std::size_t depth) const {
    const std::string_view path(mPath);
    return path.substr(mStarts[depth], SegmentEnd(path, mStarts[depth]) - mStarts[depth]);
  }

  std::vector<DatabaseValue*> mNodes;  // the root, then the node of each key of mPath
  std::vector<std::size_t> mStarts;    // where each key of mPath starts
  std::string mPath;                   // the previous row's path below the root
};

class Transaction {
 public:
  Transaction(sqlite3* db, bool immediate, std::function<void(int, const std::string&)> fail)
      : mDb(db), mFail(std::move(fail)) {
    const int result = sqlite3_exec(mDb, immediate ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) mFail(result, "begin transaction");
  }
  ~Transaction() {
    if (!mDone) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    const int result = sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) mFail(result, "commit");
    mDone = true;
  }

 private:
  sqlite3* mDb;
  std::function<void(int, const std::string&)> mFail;  // throws
  bool mDone = false;
};

}  // namespace

SqliteTreeStore::SqliteTreeStore(std::filesystem::path file, int busyTimeoutMilliseconds)
    : mFile(std::move(file)), mBusyTimeoutMilliseconds(busyTimeoutMilliseconds) {}

SqliteTreeStore::~SqliteTreeStore() { Close(); }

void SqliteTreeStore::Close() {
  if (mDb) sqlite3_close_v2(mDb);
  mDb = nullptr;
}

void SqliteTreeStore::Fail(int resultCode, const std::string& what) const {
  std::string reason = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(resultCode);
  throw StoreFailure(CodeForSqlite(resultCode), what + ": " + reason);
}

void SqliteTreeStore::Execute(const char* sql) {
  const int result = sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) Fail(result, "prepare the database");
}

bool SqliteTreeStore::Open(StoreError& error) {
  if (mDb) return true;
  try {
    OpenOrThrow();
    return true;
  } catch (const StoreFailure& failure) {
    error = {failure.Code(), "cannot open " + mFile.string() + ": " + failure.what()};
    Close();
    return false;
  }
}

void SqliteTreeStore::OpenOrThrow() {
  // A configured file in a folder of its own ("boards/shared.sqlite"): make
  // the folder. When that fails, the open below reports the reason.
  std::error_code ignored;
  if (mFile.has_parent_path()) std::filesystem::create_directories(mFile.parent_path(), ignored);
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int opened = sqlite3_open_v2(mFile.string().c_str(), &mDb, flags, nullptr);
  if (opened != SQLITE_OK) Fail(opened, "open");
  sqlite3_extended_result_codes(mDb, 1);
  sqlite3_busy_timeout(mDb, mBusyTimeoutMilliseconds);
  std::int64_t version = 0;
  {
    SqliteStatement userVersion(mDb, "PRAGMA user_version");
    const int step = userVersion.Step();
    if (step != SQLITE_ROW) Fail(step, "read the format version");
    version = userVersion.ColumnInt(0);
  }
  // Look before changing anything: a file of another program stays as it was.
  if (version == 0) {
    SqliteStatement foreign(
        mDb,
        "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT IN ('node', 'revision', 'member_count')");
    if (const int step = foreign.Step(); step != SQLITE_ROW) Fail(step, "inspect the file");
    if (foreign.ColumnInt(0) > 0)
      throw StoreFailure(DatabaseErrorCode::Unavailable, "the file holds another program's data");
  }
  if (version > kSchemaVersion)
    throw StoreFailure(DatabaseErrorCode::Unavailable,
                       "written by a newer game (format " + std::to_string(version) + ")");
  // WAL lets readers of other processes go on while one writes; NORMAL
  // sync is durable at checkpoints and never corrupts in WAL mode.
  SwitchToWal();
  Execute("PRAGMA synchronous=NORMAL");
  // 16 MiB of page cache (negative: KiB) keeps the indexes of a large
  // board in memory while it is seeded or scanned.
  Execute("PRAGMA cache_size=-16384");
  // Reads map the file instead of copying its pages: counting half of a
  // large board's member index then walks memory the system already holds.
  // 256 MiB of address space; files beyond it are read the usual way.
  Execute("PRAGMA mmap_size=268435456");
  if (version == 0) {
    // Another process may be creating the tables at the same moment: the
    // immediate transaction serialises the two, and IF NOT EXISTS makes the
    // second a no-op.
    const auto fail = [this](int code, const std::string& what) { Fail(code, what); };
    Transaction transaction(mDb, true, fail);
    Execute(kSchema);
    Execute(MemberCountSchema().c_str());
    Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    transaction.Commit();
  } else if (version == 1) {
    // A file of the first format: the member histogram is added and filled.
    const auto fail = [this](int code, const std::string& what) { Fail(code, what); };
    Transaction transaction(mDb, true, fail);
    Execute(MemberCountSchema().c_str());
    Execute(MemberCountBackfill().c_str());
    Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    transaction.Commit();
  }
}

// Changing the journal mode needs the file to itself for a moment, and
// SQLite does not wait for that through the busy timeout: when another
// process opens the same new file at the same moment, retry until the
// timeout has passed.
void SqliteTreeStore::SwitchToWal() {
  constexpr int kRetryMilliseconds = 5;
  for (int waited = 0;; waited += kRetryMilliseconds) {
    SqliteStatement journal(mDb, "PRAGMA journal_mode=WAL");
    const int step = journal.Step();
    if (step == SQLITE_ROW) {
      if (journal.ColumnText(0) != "wal") throw StoreFailure(DatabaseErrorCode::Unavailable, "WAL mode refused");
      return;
    }
    if ((step & 0xFF) != SQLITE_BUSY || waited >= mBusyTimeoutMilliseconds) Fail(step, "switch to WAL");
    sqlite3_sleep(kRetryMilliseconds);
  }
}

bool SqliteTreeStore::Write(const DatabasePath& path, const DatabaseValue& value, StoreError& error) {
  if (!Open(error)) return false;
  try {
    WriteOrThrow(path, value);
    return true;
  } catch (const StoreFailure& failure) {
    error = {failure.Code(), std::string("write /") + path.ToString() + ": " + failure.what()};
    return false;
  }
}

constexpr const char* kInsertRow =
    "INSERT INTO node(path, parent, grandparent, key, key_order, parent_key_order, type_rank, value) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";

struct SqliteTreeStore::WriteStatements {
  explicit WriteStatements(sqlite3* db)
      : removeNode(db, "DELETE FROM node WHERE path = ?1"),
        removeBelow(db, "DELETE FROM node WHERE path > ?1 AND path < ?2"),
        insert(db, kInsertRow) {}
  SqliteStatement removeNode;
  SqliteStatement removeBelow;
  SqliteStatement insert;
};

void SqliteTreeStore::WriteOrThrow(const DatabasePath& path, const DatabaseValue& value) {
  const auto fail = [this](int code, const std::string& what) { Fail(code, what); };
  Transaction transaction(mDb, true, fail);
  WriteStatements statements(mDb);
  RemoveNode(path, statements);
  if (value.is_null()) {
    RemoveEmptyAncestors(path);
  } else {
    MarkAncestorsAsMaps(path);
    if (path.IsRoot()) {
      for (auto it = value.begin(); it != value.end(); ++it) InsertTree(path.Child(it.key()), it.value(), statements);
    } else {
      InsertTree(path, value, statements);
    }
  }
  Execute("UPDATE revision SET value = value + 1 WHERE id = 0");
  transaction.Commit();
}

bool SqliteTreeStore::WriteChildren(const DatabasePath& path, const DatabaseValue& children, StoreError& error) {
  if (!Open(error)) return false;
  try {
    WriteChildrenOrThrow(path, children);
    return true;
  } catch (const StoreFailure& failure) {
    error = {failure.Code(), std::string("write the children of /") + path.ToString() + ": " + failure.what()};
    return false;
  }
}

void SqliteTreeStore::WriteChildrenOrThrow(const DatabasePath& path, const DatabaseValue& children) {
  if (!children.is_object()) throw StoreFailure(DatabaseErrorCode::InvalidValue, "the children are not a map");
  const auto fail = [this](int code, const std::string& what) { Fail(code, what); };
  Transaction transaction(mDb, true, fail);
  WriteStatements statements(mDb);
  if (!children.empty()) {
    MarkAncestorsAsMaps(path.Child(children.begin().key()));
    for (auto it = children.begin(); it != children.end(); ++it) {
      if (it.value().is_null()) throw StoreFailure(DatabaseErrorCode::InvalidValue, "a child is null");
      const DatabasePath child = path.Child(it.key());
      RemoveNode(child, statements);
      InsertTree(child, it.value(), statements);
    }
  }
  Execute("UPDATE revision SET value = value + 1 WHERE id = 0");
  transaction.Commit();
}

// Removes the node's row and every row below it (the root: every row).
void SqliteTreeStore::RemoveNode(const DatabasePath& path, WriteStatements& statements) {
  if (path.IsRoot()) {
    Execute("DELETE FROM node");
    return;
  }
  const std::string text = path.ToString();
  SqliteStatement& removeNode = statements.removeNode;
  removeNode.Reset();
  removeNode.BindText(1, text);
  if (const int step = removeNode.Step(); step != SQLITE_DONE) Fail(step, "remove the old value");
  const DescendantRange range = DescendantsOf(text);
  SqliteStatement& removeBelow = statements.removeBelow;
  removeBelow.Reset();
  removeBelow.BindText(1, range.low);
  removeBelow.BindText(2, range.high);
  if (const int step = removeBelow.Step(); step != SQLITE_DONE) Fail(step, "remove the old value");
}

namespace {

struct RowColumns {
  std::string path, parent, key, keyOrder;
  std::optional<std::string> grandparent, parentKeyOrder;
};

RowColumns ColumnsFor(const DatabasePath& path) {
  const auto& keys = path.Keys();
  RowColumns row;
  row.path = path.ToString();
  row.parent = path.Parent().ToString();
  row.key = keys.back();
  row.keyOrder = KeySortText(row.key);
  if (keys.size() >= 2) {
    row.grandparent = path.Parent().Parent().ToString();
    row.parentKeyOrder = KeySortText(keys[keys.size() - 2]);
  }
  return row;
}

// The row of `key` inside the map whose row is `parent`.
RowColumns ChildColumns(const RowColumns& parent, const std::string& key) {
  RowColumns row;
  row.path = parent.path + "/" + key;
  row.parent = parent.path;
  row.key = key;
  row.keyOrder = KeySortText(key);
  row.grandparent = parent.parent;
  row.parentKeyOrder = parent.keyOrder;
  return row;
}

void BindRow(SqliteStatement& statement, const RowColumns& row, int rank, const DatabaseValue& value) {
  statement.BindText(1, row.path);
  statement.BindText(2, row.parent);
  if (row.grandparent)
    statement.BindText(3, *row.grandparent);
  else
    statement.BindNull(3);
  statement.BindText(4, row.key);
  statement.BindText(5, row.keyOrder);
  if (row.parentKeyOrder)
    statement.BindText(6, *row.parentKeyOrder);
  else
    statement.BindNull(6);
  statement.BindInt(7, rank);
  BindOrderedValue(statement, 8, value);
}

}  // namespace

void SqliteTreeStore::InsertTree(const DatabasePath& path, const DatabaseValue& value, WriteStatements& statements) {
  SqliteStatement& insert = statements.insert;
  if (!insert.IsPrepared()) Fail(insert.PrepareResult(), "prepare the write");
  // Depth-first without recursion limits: a stack of (row, value) pairs.
  std::vector<std::pair<RowColumns, const DatabaseValue*>> pending;
  pending.emplace_back(ColumnsFor(path), &value);
  while (!pending.empty()) {
    auto [row, node] = std::move(pending.back());
    pending.pop_back();
    insert.Reset();
    BindRow(insert, row, static_cast<int>(OrderingRankOf(*node)), *node);
    if (const int step = insert.Step(); step != SQLITE_DONE) Fail(step, "write a value");
    if (node->is_object())
      for (auto it = node->begin(); it != node->end(); ++it)
        pending.emplace_back(ChildColumns(row, it.key()), &it.value());
  }
}

void SqliteTreeStore::MarkAncestorsAsMaps(const DatabasePath& path) {
  SqliteStatement upsert(mDb, std::string(kInsertRow) + " ON CONFLICT(path) DO UPDATE SET type_rank = ?7, value = ?8");
  if (!upsert.IsPrepared()) Fail(upsert.PrepareResult(), "prepare the write");
  DatabasePath ancestor;
  const auto& keys = path.Keys();
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    ancestor = ancestor.Child(keys[i]);
    upsert.Reset();
    BindRow(upsert, ColumnsFor(ancestor), kMapRank, DatabaseValue::object());
    if (const int step = upsert.Step(); step != SQLITE_DONE) Fail(step, "write a parent map");
  }
}

void SqliteTreeStore::RemoveEmptyAncestors(const DatabasePath& path) {
  SqliteStatement hasChildren(mDb, "SELECT 1 FROM node WHERE parent = ?1 LIMIT 1");
  SqliteStatement remove(mDb, "DELETE FROM node WHERE path = ?1");
  for (DatabasePath ancestor = path.Parent(); !ancestor.IsRoot(); ancestor = ancestor.Parent()) {
    const std::string text = ancestor.ToString();
    hasChildren.Reset();
    hasChildren.BindText(1, text);
    const int step = hasChildren.Step();
    if (step == SQLITE_ROW) return;
    if (step != SQLITE_DONE) Fail(step, "check a parent map");
    remove.Reset();
    remove.BindText(1, text);
    if (const int removed = remove.Step(); removed != SQLITE_DONE) Fail(removed, "remove an empty parent map");
  }
}

std::optional<DataSnapshot> SqliteTreeStore::Read(const QuerySpec& query, StoreError& error) {
  if (!Open(error)) return std::nullopt;
  try {
    return ReadOrThrow(query);
  } catch (const StoreFailure& failure) {
    error = {failure.Code(), "read " + query.Describe() + ": " + failure.what()};
    return std::nullopt;
  }
}

std::optional<std::int64_t> SqliteTreeStore::Count(const QuerySpec& query, StoreError& error) {
  if (!Open(error)) return std::nullopt;
  try {
    return CountOrThrow(query);
  } catch (const StoreFailure& failure) {
    error = {failure.Code(), "count " + query.Describe() + ": " + failure.what()};
    return std::nullopt;
  }
}

namespace {

// A member path of one key ("score") is in the member index; a nested one
// ("data/level") is not.
bool OrdersByIndexedMember(const QuerySpec& query) { return query.orderByChild && query.orderByChild->Keys().size() == 1; }
bool OrdersByNestedMember(const QuerySpec& query) { return query.orderByChild && query.orderByChild->Keys().size() > 1; }

int LimitOrAll(const QuerySpec& query) { return query.limit == QueryLimit::None ? -1 : query.limitCount; }

// The member index's bounds for the query's range; open ends are the
// lowest (rank 0) and highest (rank 6) possible rows. A null start takes in
// every member row (children without the member are found apart).
void BindMemberRange(SqliteStatement& statement, const QuerySpec& query) {
  if (query.startAt && !query.startAt->is_null()) {
    statement.BindInt(3, static_cast<int>(OrderingRankOf(*query.startAt)));
    BindOrderedValue(statement, 4, *query.startAt);
  } else {
    statement.BindInt(3, 0);
    statement.BindInt(4, 0);
  }
  if (query.endAt) {
    statement.BindInt(5, static_cast<int>(OrderingRankOf(*query.endAt)));
    BindOrderedValue(statement, 6, *query.endAt);
  } else {
    statement.BindInt(5, kMapRank + 1);
    statement.BindInt(6, 0);
  }
}

}  // namespace

struct SqliteTreeStore::SubtreeStatements {
  explicit SubtreeStatements(sqlite3* db) : self(db, tree_sql::kNodeRow), below(db, tree_sql::kRowsBelow) {}
  SqliteStatement self;
  SqliteStatement below;
};

DataSnapshot SqliteTreeStore::ReadOrThrow(const QuerySpec& query) {
  const auto fail = [this](int code, const std::string& what) { Fail(code, what); };
  Transaction transaction(mDb, false, fail);  // one consistent view across the statements below
  SubtreeStatements statements(mDb);
  if (query.IsWholeNode()) {
    DataSnapshot whole(query.path.LastKey(), LoadSubtree(query.path, statements));
    transaction.Commit();
    return whole;
  }
  DatabaseValue children = DatabaseValue::object();
  std::vector<std::string> keys;
  if (OrdersByNestedMember(query)) {
    // No index orders by a nested member: order the node in memory, and
    // take the selected children from the node already loaded.
    DatabaseValue all = LoadSubtree(query.path, statements);
    keys = QueryEvaluator::SelectChildKeys(all, query);
    for (const std::string& key : keys) children[key] = std::move(all[key]);
  } else {
    // Only the selected children's rows are read, however many there are:
    // each is one seek on the path key with statements prepared once.
    keys = SelectKeys(query);
    for (const std::string& key : keys) {
      DatabaseValue child = LoadSubtree(query.path.Child(key), statements);
      if (!child.is_null()) children[key] = std::move(child);
    }
  }
  transaction.Commit();
  if (children.empty()) children = DatabaseValue();
  return DataSnapshot(query.path.LastKey(), std::move(children), keys);
}

// The count of what ReadOrThrow selects. With a limit, the selected keys
// themselves (at most the limit, taken through the index). Without one, the
// range picks from the children without the member (ordered first, as
// null) and the member rows, each group counted in an index.
std::int64_t SqliteTreeStore::CountOrThrow(const QuerySpec& query) {
  const auto fail = [this](int code, const std::string& what) { Fail(code, what); };
  Transaction transaction(mDb, false, fail);  // the counts below see one state of the file
  std::int64_t count = 0;
  if (OrdersByNestedMember(query)) {
    SubtreeStatements statements(mDb);
    count = QueryEvaluator::CountChildren(LoadSubtree(query.path, statements), query);
  } else if (query.limit != QueryLimit::None) {
    count = static_cast<std::int64_t>(SelectKeys(query).size());
  } else if (!query.orderByChild) {
    count = CountChildRows(query.path.ToString());
  } else {
    const bool missingInRange = !query.startAt || query.startAt->is_null();
    const bool membersInRange = !query.endAt || !query.endAt->is_null();
    if (membersInRange) count += CountMemberRows(query, true);
    // Every member row belongs to exactly one child, so the children
    // without the member are all children less all member rows.
    if (missingInRange) count += CountChildRows(query.path.ToString()) - CountMemberRows(query, false);
  }
  transaction.Commit();
  return count;
}

DatabaseValue SqliteTreeStore::LoadSubtree(const DatabasePath& path, SubtreeStatements& statements) {
  DatabaseValue result;
  const std::string text = path.ToString();
  if (!path.IsRoot()) {
    SqliteStatement& self = statements.self;
    self.Reset();
    self.BindText(1, text);
    const int step = self.Step();
    if (step == SQLITE_DONE) return DatabaseValue();
    if (step != SQLITE_ROW) Fail(step, "read a value");
    result = ValueOfRow(self, 0, 1);
    if (!result.is_object()) return result;
  }
  const bool whole = path.IsRoot();
  std::optional<SqliteStatement> everything;  // the whole tree: rare, prepared when asked for
  if (whole) everything.emplace(mDb, "SELECT path, type_rank, value FROM node ORDER BY path");
  SqliteStatement& below = whole ? *everything : statements.below;
  const DescendantRange range = DescendantsOf(text);
  if (!whole) {
    below.Reset();
    below.BindText(1, range.low);
    below.BindText(2, range.high);
  }
  const std::size_t prefixLength = whole ? 0 : range.low.size();
  TreeBuilder builder(result);
  int step;
  while ((step = below.Step()) == SQLITE_ROW) {
    const std::string rowPath = below.ColumnText(0);
    builder.Place(std::string_view(rowPath).substr(prefixLength), ValueOfRow(below, 1, 2));
  }
  if (step != SQLITE_DONE) Fail(step, "read a value");
  return result;
}

std::vector<std::string> SqliteTreeStore::SelectKeys(const QuerySpec& query) {
  if (OrdersByIndexedMember(query)) return SelectKeysByMember(query);
  return SelectKeysByKey(query);
}

std::vector<std::string> SqliteTreeStore::SelectKeysByKey(const QuerySpec& query) {
  const bool last = query.limit == QueryLimit::Last;
  const std::string parent = query.path.ToString();
  SqliteStatement select(mDb, last ? tree_sql::kChildPathsDescending : tree_sql::kChildPathsAscending);
  select.BindText(1, parent);
  select.BindInt(2, LimitOrAll(query));
  const std::size_t keyStart = parent.empty() ? 0 : parent.size() + 1;  // rows are P/k
  std::vector<std::string> keys;
  int step;
  while ((step = select.Step()) == SQLITE_ROW) keys.push_back(select.ColumnText(0).substr(keyStart));
  if (step != SQLITE_DONE) Fail(step, "order children by key");
  if (last) std::reverse(keys.begin(), keys.end());
  return keys;
}

// Children without the member order first (as null); the member rows follow
// in the member index's order. The range decides which of the two groups take
// part, the limit takes from the front or the back of their concatenation.
std::vector<std::string> SqliteTreeStore::SelectKeysByMember(const QuerySpec& query) {
  const std::string parent = query.path.ToString();
  const std::string& member = query.orderByChild->Keys().front();
  const bool missingInRange = !query.startAt || query.startAt->is_null();
  const bool membersInRange = !query.endAt || !query.endAt->is_null();
  const int limit = LimitOrAll(query);

  std::vector<std::string> keys;
  if (query.limit == QueryLimit::Last) {
    if (membersInRange) keys = KeysByMemberValue(query, true, limit);
    const int remaining = limit - static_cast<int>(keys.size());
    if (missingInRange && remaining > 0) {
      std::vector<std::string> missing = KeysMissingMember(parent, member, true, remaining);
      keys.insert(keys.end(), missing.begin(), missing.end());
    }
    std::reverse(keys.begin(), keys.end());
    return keys;
  }
  if (missingInRange) keys = KeysMissingMember(parent, member, false, limit);
  const int remaining = limit < 0 ? -1 : limit - static_cast<int>(keys.size());
  if (membersInRange && remaining != 0) {
    std::vector<std::string> members = KeysByMemberValue(query, false, remaining);
    keys.insert(keys.end(), members.begin(), members.end());
  }
  return keys;
}

std::vector<std::string> SqliteTreeStore::KeysMissingMember(const std::string& parent, const std::string& member,
                                                            bool descending, int limit) {
  SqliteStatement select(mDb,
                         descending ? tree_sql::kKeysMissingMemberDescending : tree_sql::kKeysMissingMemberAscending);
  select.BindText(1, parent);
  select.BindText(2, member);
  select.BindInt(3, limit);
  std::vector<std::string> keys;
  int step;
  while ((step = select.Step()) == SQLITE_ROW) keys.push_back(select.ColumnText(0));
  if (step != SQLITE_DONE) Fail(step, "find children without the member");
  return keys;
}

std::vector<std::string> SqliteTreeStore::KeysByMemberValue(const QuerySpec& query, bool descending, int limit) {
  const std::string parent = query.path.ToString();
  const std::string& member = query.orderByChild->Keys().front();
  SqliteStatement select(mDb, descending ? tree_sql::kMemberRowsDescending : tree_sql::kMemberRowsAscending);
  select.BindText(1, parent);
  select.BindText(2, member);
  BindMemberRange(select, query);
  select.BindInt(7, limit);
  // Rows are P/k/member: the child's key sits between the two.
  const std::size_t keyStart = parent.empty() ? 0 : parent.size() + 1;
  const std::size_t suffixLength = member.size() + 1;
  std::vector<std::string> keys;
  int step;
  while ((step = select.Step()) == SQLITE_ROW) {
    const std::string rowPath = select.ColumnText(0);
    keys.push_back(rowPath.substr(keyStart, rowPath.size() - keyStart - suffixLength));
  }
  if (step != SQLITE_DONE) Fail(step, "order children by member");
  return keys;
}

std::int64_t SqliteTreeStore::CountChildRows(const std::string& parent) {
  SqliteStatement count(mDb, tree_sql::kCountChildren);
  count.BindText(1, parent);
  const int step = count.Step();
  if (step != SQLITE_ROW) Fail(step, "count children");
  return count.ColumnInt(0);
}

// Rank by rank from the range's first rank to its last; the bounds' values
// only limit their own rank.
std::int64_t SqliteTreeStore::CountMemberRows(const QuerySpec& query, bool inRangeOnly) {
  const bool fromValue = inRangeOnly && query.startAt && !query.startAt->is_null();
  const bool toValue = inRangeOnly && query.endAt.has_value();
  const int firstRank = fromValue ? static_cast<int>(OrderingRankOf(*query.startAt)) : 1;  // rank 0 is never stored
  const int lastRank = toValue ? static_cast<int>(OrderingRankOf(*query.endAt)) : kMapRank;
  std::int64_t total = 0;
  for (int rank = firstRank; rank <= lastRank; ++rank) {
    const bool from = fromValue && rank == firstRank;
    const bool to = toValue && rank == lastRank;
    if (from && !to && rank == kNumberRank) {
      if (const std::optional<std::int64_t> counted = CountNumbersFrom(query, *query.startAt)) {
        total += *counted;
        continue;
      }
    }
    const char* text = from && to ? tree_sql::kCountMemberRowsBetween
                       : from     ? tree_sql::kCountMemberRowsFrom
                       : to       ? tree_sql::kCountMemberRowsUpTo
                                  : tree_sql::kCountMemberRowsOfRank;
    SqliteStatement count(mDb, text);
    count.BindText(1, query.path.ToString());
    count.BindText(2, query.orderByChild->Keys().front());
    count.BindInt(3, rank);
    int next = 4;
    if (from) BindOrderedValue(count, next++, *query.startAt);
    if (to) BindOrderedValue(count, next, *query.endAt);
    const int step = count.Step();
    if (step != SQLITE_ROW) Fail(step, "count children by member");
    total += count.ColumnInt(0);
  }
  return total;
}

// The members at or above `from` (a number of 0 or more), from the member
// histogram: X's own run of values at level 0, then at each level the runs
// above X's inside X's run of the level above, then every top-level run
// above X's. None when the histogram cannot answer (a negative or huge X).
std::optional<std::int64_t> SqliteTreeStore::CountNumbersFrom(const QuerySpec& query, const DatabaseValue& from) {
  static constexpr std::int64_t kWidths[] = {1, 64, 4096, 262144, 16777216, 1073741824};
  static constexpr int kTopLevel = 5;
  const DatabaseValue number = NormalizedNumber(from);
  const double x = number.get<double>();
  if (!(x >= 0) || x > 1e15) return std::nullopt;
  std::int64_t bucketOfX[kTopLevel + 1];
  for (int level = 0; level <= kTopLevel; ++level)
    bucketOfX[level] = static_cast<std::int64_t>(std::floor(x / static_cast<double>(kWidths[level])));
  SqliteStatement sum(mDb,
                      "SELECT coalesce(sum(n), 0) FROM member_count WHERE grandparent = ?1 AND key = ?2 AND level = ?3 "
                      "AND bucket >= ?4 AND bucket < ?5");
  std::int64_t total = 0;
  for (int level = 0; level <= kTopLevel; ++level) {
    sum.Reset();
    sum.BindText(1, query.path.ToString());
    sum.BindText(2, query.orderByChild->Keys().front());
    sum.BindInt(3, level);
    if (level == 0)
      BindOrderedValue(sum, 4, number);
    else
      sum.BindInt(4, bucketOfX[level] + 1);
    sum.BindInt(5, level == kTopLevel ? std::numeric_limits<std::int64_t>::max() : (bucketOfX[level + 1] + 1) * 64);
    const int step = sum.Step();
    if (step != SQLITE_ROW) Fail(step, "count members from the histogram");
    total += sum.ColumnInt(0);
  }
  return total;
}

std::optional<std::int64_t> SqliteTreeStore::Revision(StoreError& error) {
  if (!Open(error)) return std::nullopt;
  SqliteStatement select(mDb, "SELECT value FROM revision WHERE id = 0");
  const int step = select.Step();
  if (step == SQLITE_ROW) return select.ColumnInt(0);
  error = {CodeForSqlite(step), std::string("read the revision: ") + sqlite3_errmsg(mDb)};
  return std::nullopt;
}

}  // namespace services
