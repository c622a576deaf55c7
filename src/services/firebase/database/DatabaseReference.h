#pragma once
// A location in the realtime database: reads and watches as a query over
// its children, plus writes. Child("a/b") descends; a bad key yields a
// reference whose operations fail with InvalidPath (logged once, when made).

#include <string>
#include <string_view>

#include "services/firebase/database/Query.h"

namespace services {

class DatabaseReference : public Query {
 public:
  DatabaseReference() = default;  // no database
  DatabaseReference(RealtimeDatabase* database, DatabasePath path);

  DatabaseReference Child(std::string_view relativePath) const;
  DatabaseReference Parent() const;
  DatabaseReference Root() const;
  // The last key of the path; "" for the root.
  std::string Key() const { return mSpec.path.LastKey(); }
  const DatabasePath& Path() const { return mSpec.path; }

  // Replaces the node with `value` (maps are written member by member;
  // null removes it). Completion on the main thread: Completed, or Faulted
  // with a DatabaseErrorCode (bad member key, not finite number, storage
  // error).
  void SetValueAsync(const DatabaseValue& value, TaskCallback<NoValue> done = {}) const;
  void RemoveValueAsync(TaskCallback<NoValue> done = {}) const { SetValueAsync(DatabaseValue(), std::move(done)); }

  // The database's address followed by the path, for log lines.
  std::string ToString() const;

 private:
  DatabaseReference(RealtimeDatabase* database, QuerySpec shape) : Query(database, std::move(shape)) {}
};

}  // namespace services
