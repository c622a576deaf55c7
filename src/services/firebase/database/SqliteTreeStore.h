#pragma once
// The embedded database's storage: the whole tree in one SQLite file, one
// row per node (maps and leaves), indexed so that "children of P ordered by
// member c" is answered from an index. Several processes may share the
// file: it runs in WAL mode with a busy timeout, every write is one
// immediate transaction, every read one read transaction, and each write
// bumps a revision counter that watchers poll to notice other writers.
// Used from one thread only (the service's worker).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/firebase/database/DataSnapshot.h"
#include "services/firebase/database/DatabaseError.h"
#include "services/firebase/database/DatabasePath.h"
#include "services/firebase/database/DatabaseValue.h"
#include "services/firebase/database/QuerySpec.h"

struct sqlite3;

namespace services {

struct StoreError {
  DatabaseErrorCode code = DatabaseErrorCode::OperationFailed;
  std::string message;
};

class SqliteTreeStore {
 public:
  static constexpr int kSchemaVersion = 2;

  SqliteTreeStore(std::filesystem::path file, int busyTimeoutMilliseconds);
  ~SqliteTreeStore();
  SqliteTreeStore(const SqliteTreeStore&) = delete;
  SqliteTreeStore& operator=(const SqliteTreeStore&) = delete;

  // Opens the file, creating it and its tables when new. Does nothing when
  // open already. A file that is not this store's (or not SQLite at all) is
  // refused and left untouched.
  bool Open(StoreError& error);
  bool IsOpen() const { return mDb != nullptr; }
  void Close();

  // Replaces the node at `path` with `value` (storage form; null removes it
  // and any parent map left empty).
  bool Write(const DatabasePath& path, const DatabaseValue& value, StoreError& error);
  // Replaces each child of `path` named in `children` (a map, storage
  // form, no null member) with its value, in one transaction; the other
  // children stay. What many Writes of one child each would leave, at the
  // cost of one: a large board is seeded in a few batches.
  bool WriteChildren(const DatabasePath& path, const DatabaseValue& children, StoreError& error);
  // The query's result: the selected children in order, or the whole node.
  std::optional<DataSnapshot> Read(const QuerySpec& query, StoreError& error);
  // How many children Read would select for the query, counted in the
  // indexes without loading them (a nested member is ordered in memory).
  std::optional<std::int64_t> Count(const QuerySpec& query, StoreError& error);
  // Changes with every committed write, from any process.
  std::optional<std::int64_t> Revision(StoreError& error);

  const std::filesystem::path& File() const { return mFile; }

 private:
  void OpenOrThrow();
  void SwitchToWal();
  void Execute(const char* sql);
  void WriteOrThrow(const DatabasePath& path, const DatabaseValue& value);
  void WriteChildrenOrThrow(const DatabasePath& path, const DatabaseValue& children);
  // The statements of a write, prepared once per transaction (each
  // carries the member histogram's triggers, which are costly to prepare).
  struct WriteStatements;
  void RemoveNode(const DatabasePath& path, WriteStatements& statements);
  void InsertTree(const DatabasePath& path, const DatabaseValue& value, WriteStatements& statements);
  void MarkAncestorsAsMaps(const DatabasePath& path);
  void RemoveEmptyAncestors(const DatabasePath& path);
  // The statements that load one node's subtree, prepared once per read.
  struct SubtreeStatements;
  DataSnapshot ReadOrThrow(const QuerySpec& query);
  std::int64_t CountOrThrow(const QuerySpec& query);
  DatabaseValue LoadSubtree(const DatabasePath& path, SubtreeStatements& statements);
  // Keys the indexes can order: by key, or by a member of the children.
  std::vector<std::string> SelectKeys(const QuerySpec& query);
  std::vector<std::string> SelectKeysByKey(const QuerySpec& query);
  std::vector<std::string> SelectKeysByMember(const QuerySpec& query);
  std::vector<std::string> KeysMissingMember(const std::string& parent, const std::string& member, bool descending,
                                             int limit);
  std::vector<std::string> KeysByMemberValue(const QuerySpec& query, bool descending, int limit);
  std::int64_t CountChildRows(const std::string& parent);
  // Member rows of the children: those in the query's range, or all of them.
  std::int64_t CountMemberRows(const QuerySpec& query, bool inRangeOnly);
  std::optional<std::int64_t> CountNumbersFrom(const QuerySpec& query, const DatabaseValue& from);
  [[noreturn]] void Fail(int resultCode, const std::string& what) const;

  std::filesystem::path mFile;
  int mBusyTimeoutMilliseconds;
  sqlite3* mDb = nullptr;
};

}  // namespace services
