/*
 * Makes references into this database and gives adapters a default count, which reads the children
 * through ReadOnce and counts them.
 */
#include "services/firebase/database/RealtimeDatabase.h"

#include "services/firebase/database/DatabaseReference.h"

namespace services {

DatabaseReference RealtimeDatabase::RootReference() { return DatabaseReference(this, DatabasePath()); }

// Going through Child parses the path and records a bad key in the reference.
DatabaseReference RealtimeDatabase::GetReference(std::string_view path) { return RootReference().Child(path); }

void RealtimeDatabase::CountChildren(const QuerySpec& query, TaskCallback<std::int64_t> done) {
  // The read's completion is already on the main thread: answer there directly.
  ReadOnce(query, [done = std::move(done)](const TaskResult<DataSnapshot>& read) {
    if (!done) return;
    TaskResult<std::int64_t> counted;
    counted.status = read.status;
    counted.errorCode = read.errorCode;
    counted.error = read.error;
    // Without a completed read the count keeps its default, and the copied status and error tell
    // the outcome.
    if (read.IsCompleted()) counted.value = static_cast<std::int64_t>(read.value.ChildrenCount());
    done(counted);
  });
}

}  // namespace services
