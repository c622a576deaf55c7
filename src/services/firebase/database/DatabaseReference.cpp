/*
 * Derives locations from other locations and sends writes to the database. Child and Parent carry
 * a recorded problem along, while Root starts without one. SetValueAsync checks the reference
 * first, then the value, then the rule for the root, and calls Write only when all three pass.
 */
#include "services/firebase/database/DatabaseReference.h"

#include "engine/Log.h"
#include "services/firebase/database/RealtimeDatabase.h"
#include "services/firebase/database/ValueForStorage.h"

namespace services {

DatabaseReference::DatabaseReference(RealtimeDatabase* database, DatabasePath path) : Query(database, QuerySpec{}) {
  mSpec.path = std::move(path);
}

DatabaseReference DatabaseReference::Child(std::string_view relativePath) const {
  std::string reason;
  const auto relative = DatabasePath::Parse(relativePath, &reason);
  QuerySpec location;
  location.path = mSpec.path;
  location.problem = mSpec.problem;
  location.problemCode = mSpec.problemCode;
  if (!relative) {
    // A problem already recorded is kept and nothing more is logged, so a chain of Child calls
    // reports its first bad key. The path stays at the parent's.
    if (location.problem.empty()) {
      engine::Log::Warning("Realtime database: refused child \"" + std::string(relativePath) + "\" of /" +
                           mSpec.path.ToString() + ": " + reason);
      location.problem = "bad key in \"" + std::string(relativePath) + "\": " + reason;
      location.problemCode = DatabaseErrorCode::InvalidPath;
    }
  } else {
    location.path = mSpec.path.Child(*relative);
  }
  return DatabaseReference(mDatabase, std::move(location));
}

DatabaseReference DatabaseReference::Parent() const {
  // The copy includes the problem, so climbing back up from a bad child does not make the
  // reference usable again.
  QuerySpec location = mSpec;
  location.path = mSpec.path.Parent();
  return DatabaseReference(mDatabase, std::move(location));
}

DatabaseReference DatabaseReference::Root() const { return DatabaseReference(mDatabase, DatabasePath()); }

void DatabaseReference::SetValueAsync(const DatabaseValue& value, TaskCallback<NoValue> done) const {
  // The lambda runs, if at all, before FailIfInvalid returns, so it can capture done by reference,
  // and done is still there to be moved into Write.
  const bool refused = FailIfInvalid([&](int code, const std::string& message) {
    CompleteOnMainThread(done, TaskResult<NoValue>::Failure(code, message));
  });
  if (refused) return;
  std::string problem;
  auto stored = ValueForStorage(value, problem);
  // The root takes a map, or null to remove it; a lone number such as 5 would have no key to live
  // under.
  if (stored && mSpec.path.IsRoot() && !stored->is_null() && !stored->is_object()) {
    stored.reset();
    problem = "the root holds only maps";
  }
  if (!stored) {
    engine::Log::Warning("Realtime database: refused value for /" + mSpec.path.ToString() + ": " + problem);
    CompleteOnMainThread(done,
                         TaskResult<NoValue>::Failure(static_cast<int>(DatabaseErrorCode::InvalidValue), problem));
    return;
  }
  mDatabase->Write(mSpec.path, *stored, std::move(done));
}

std::string DatabaseReference::ToString() const {
  const std::string base = mDatabase ? mDatabase->Url() : std::string("(no database)");
  return base + "/" + mSpec.path.ToString();
}

}  // namespace services
