#pragma once
// The realtime database service: a shared tree of values that the game
// reads with queries, watches for live child events and writes by path.
// This interface knows nothing of where the tree lives; the embedded
// default keeps it in a local file, a remote adapter talks to the cloud
// service. Game code goes through DatabaseReference and Query.
//
// Threads: call everything from the main thread. The work runs on the
// service's worker thread; completions and events come back on the main
// thread through the engine's dispatcher. References and queries hold a
// non-owning pointer: the service outlives every one of them.

#include <cstdint>
#include <string>
#include <string_view>

#include "services/Task.h"
#include "services/firebase/database/ChildEvents.h"
#include "services/firebase/database/DataSnapshot.h"
#include "services/firebase/database/DatabaseValue.h"
#include "services/firebase/database/QuerySpec.h"

namespace services {

class DatabaseReference;

class RealtimeDatabase {
 public:
  virtual ~RealtimeDatabase() = default;

  DatabaseReference RootReference();
  // A reference to `path` ("all_scores/uid"); a bad key gives a reference
  // whose every operation fails with InvalidPath.
  DatabaseReference GetReference(std::string_view path);

  // Where the data lives, for log lines (no secrets).
  virtual std::string Url() const = 0;

  // The adapters' side; game code reaches these through Query and
  // DatabaseReference, which have already refused invalid queries and values.
  // Completes with the node (Completed, possibly not existing), with an
  // error (Faulted, errorCode a DatabaseErrorCode) or not at all (Canceled).
  virtual void ReadOnce(const QuerySpec& query, TaskCallback<DataSnapshot> done) = 0;
  // Completes with the number of children ReadOnce would deliver for the
  // same query (after its range and limit), failing and not completing as
  // ReadOnce would. This default reads and counts, which is always right;
  // an adapter overrides it where it can count without fetching the
  // children (the embedded store counts in its member index; a remote
  // adapter can ask for a shallow read, keys only, of a plain node).
  virtual void CountChildren(const QuerySpec& query, TaskCallback<std::int64_t> done);
  // Replaces the node at `path` with `value` (already in storage form); a
  // null value removes the node.
  virtual void Write(const DatabasePath& path, const DatabaseValue& value, TaskCallback<NoValue> done) = 0;
  // The current children of the query arrive first as Added events.
  virtual ListenerId AddChildListener(const QuerySpec& query, ChildListener listener) = 0;
  // Stops the listener's events at once, including ones already on the way.
  virtual void RemoveChildListener(ListenerId id) = 0;
};

}  // namespace services
