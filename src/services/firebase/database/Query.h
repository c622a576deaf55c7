#pragma once
// A read or watch of a node's children, built the way the cloud SDK builds
// it: OrderByChild("score").EndAt(b).LimitToLast(20). Each builder call
// returns a new query. A shape the database refuses (two limits, a limit of
// 0, a range without an ordering, a map as a bound, a bad member path) is
// not thrown: the query remembers the problem and its reads fail with it.

#include <cstdint>
#include <string>
#include <string_view>

#include "services/Task.h"
#include "services/firebase/database/ChildEvents.h"
#include "services/firebase/database/DataSnapshot.h"
#include "services/firebase/database/QuerySpec.h"

namespace services {

class RealtimeDatabase;

class Query {
 public:
  Query() = default;  // no database: every operation fails with Unavailable

  Query OrderByChild(std::string_view memberPath) const;
  Query StartAt(const DatabaseValue& value) const;
  Query EndAt(const DatabaseValue& value) const;
  Query EqualTo(const DatabaseValue& value) const { return StartAt(value).EndAt(value); }
  Query LimitToFirst(int count) const;
  Query LimitToLast(int count) const;

  // Completion on the main thread: Completed with a snapshot of the
  // selected children in query order, Faulted with a DatabaseErrorCode, or
  // Canceled when the read could not complete.
  void GetValueAsync(TaskCallback<DataSnapshot> done) const;
  // The number of children GetValueAsync would deliver (same ordering,
  // range and limit), without fetching them: Completed with the count (0
  // when none), Faulted or Canceled as the read would be.
  void GetChildrenCountAsync(TaskCallback<std::int64_t> done) const;

  // Returns the listener's id, or 0 when the query is refused (then
  // onCancelled is called on the main thread).
  ListenerId AddChildListener(ChildListener listener) const;
  void RemoveChildListener(ListenerId id) const;

  const QuerySpec& Shape() const { return mSpec; }
  RealtimeDatabase* Database() const { return mDatabase; }

 protected:
  Query(RealtimeDatabase* database, QuerySpec shape) : mDatabase(database), mSpec(std::move(shape)) {}
  Query WithProblem(DatabaseErrorCode code, std::string problem) const;
  // Calls `fail` with the query's problem (or the missing database); true when there was one.
  bool FailIfInvalid(const std::function<void(int, const std::string&)>& fail) const;

  RealtimeDatabase* mDatabase = nullptr;
  QuerySpec mSpec;
};

}  // namespace services
