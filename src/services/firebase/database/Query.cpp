/*
 * Builds queries step by step and starts reads and watches with them. Each builder returns a
 * changed copy, and a refused step goes through WithProblem, which records the reason in that
 * copy. The reads and AddChildListener ask FailIfInvalid first, so mDatabase receives only queries
 * without a recorded problem.
 */
#include "services/firebase/database/Query.h"

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/firebase/database/RealtimeDatabase.h"

namespace services {
namespace {

// A range compares single values, so maps and lists cannot be bounds. A null bound is a real
// bound, unlike an unset startAt or endAt, which leaves that side open.
bool IsPrimitiveBound(const DatabaseValue& value) {
  return value.is_null() || value.is_boolean() || value.is_number() || value.is_string();
}

}  // namespace

// A query that is already refused comes back unchanged and unlogged:
// LimitToFirst(0).LimitToLast(-1) reports only the count given to LimitToFirst.
Query Query::WithProblem(DatabaseErrorCode code, std::string problem) const {
  Query refused = *this;
  if (refused.mSpec.IsValid()) {  // the first problem is the one worth reporting
    engine::Log::Warning("Realtime database: refused query " + mSpec.Describe() + ": " + problem);
    refused.mSpec.problem = std::move(problem);
    refused.mSpec.problemCode = code;
  }
  return refused;
}

Query Query::OrderByChild(std::string_view memberPath) const {
  if (mSpec.orderByChild) return WithProblem(DatabaseErrorCode::InvalidQuery, "OrderByChild given twice");
  std::string reason;
  const auto member = DatabasePath::Parse(memberPath, &reason);
  if (!member) return WithProblem(DatabaseErrorCode::InvalidPath, "member path: " + reason);
  // Text such as "" or "/" parses without error to the root, so it needs a refusal of its own.
  if (member->IsRoot()) return WithProblem(DatabaseErrorCode::InvalidPath, "member path is empty");
  Query ordered = *this;
  ordered.mSpec.orderByChild = *member;
  return ordered;
}

// The range applies to the ordered value, hence OrderByChild must come first. EqualTo calls this
// and then EndAt, so it is refused when either bound is already set.
Query Query::StartAt(const DatabaseValue& value) const {
  if (!mSpec.orderByChild) return WithProblem(DatabaseErrorCode::InvalidQuery, "StartAt needs OrderByChild first");
  if (mSpec.startAt) return WithProblem(DatabaseErrorCode::InvalidQuery, "StartAt given twice");
  if (!IsPrimitiveBound(value))
    return WithProblem(DatabaseErrorCode::InvalidQuery, "StartAt needs text, a number, a boolean or null");
  Query bounded = *this;
  bounded.mSpec.startAt = value;
  return bounded;
}

// The two bounds are not compared with each other; a start above the end is accepted here.
Query Query::EndAt(const DatabaseValue& value) const {
  if (!mSpec.orderByChild) return WithProblem(DatabaseErrorCode::InvalidQuery, "EndAt needs OrderByChild first");
  if (mSpec.endAt) return WithProblem(DatabaseErrorCode::InvalidQuery, "EndAt given twice");
  if (!IsPrimitiveBound(value))
    return WithProblem(DatabaseErrorCode::InvalidQuery, "EndAt needs text, a number, a boolean or null");
  Query bounded = *this;
  bounded.mSpec.endAt = value;
  return bounded;
}

// Both limit builders share one field, so after a successful call to either, a second call to
// either is refused.
Query Query::LimitToFirst(int count) const {
  if (mSpec.limit != QueryLimit::None) return WithProblem(DatabaseErrorCode::InvalidQuery, "a limit was given already");
  if (count <= 0) return WithProblem(DatabaseErrorCode::InvalidQuery, "LimitToFirst needs a count above 0");
  Query limited = *this;
  limited.mSpec.limit = QueryLimit::First;
  limited.mSpec.limitCount = count;
  return limited;
}

Query Query::LimitToLast(int count) const {
  if (mSpec.limit != QueryLimit::None) return WithProblem(DatabaseErrorCode::InvalidQuery, "a limit was given already");
  // Refusing zero and below keeps limitCount above 0 whenever a limit is set.
  if (count <= 0) return WithProblem(DatabaseErrorCode::InvalidQuery, "LimitToLast needs a count above 0");
  Query limited = *this;
  limited.mSpec.limit = QueryLimit::Last;
  limited.mSpec.limitCount = count;
  return limited;
}

// The database is checked first, so a query without one reports Unavailable even if it also holds
// a problem. The fail callback runs before this returns, which is what lets callers capture their
// locals by reference.
bool Query::FailIfInvalid(const std::function<void(int, const std::string&)>& fail) const {
  if (!mDatabase) {
    fail(static_cast<int>(DatabaseErrorCode::Unavailable), "no realtime database");
    return true;
  }
  if (!mSpec.IsValid()) {
    fail(static_cast<int>(mSpec.problemCode), mSpec.problem);
    return true;
  }
  return false;
}

void Query::GetValueAsync(TaskCallback<DataSnapshot> done) const {
  const bool refused = FailIfInvalid([&](int code, const std::string& message) {
    CompleteOnMainThread(done, TaskResult<DataSnapshot>::Failure(code, message));
  });
  if (!refused) mDatabase->ReadOnce(mSpec, std::move(done));
}

void Query::GetChildrenCountAsync(TaskCallback<std::int64_t> done) const {
  const bool refused = FailIfInvalid([&](int code, const std::string& message) {
    CompleteOnMainThread(done, TaskResult<std::int64_t>::Failure(code, message));
  });
  if (!refused) mDatabase->CountChildren(mSpec, std::move(done));
}

ListenerId Query::AddChildListener(ChildListener listener) const {
  const bool refused = FailIfInvalid([&](int code, const std::string& message) {
    if (!listener.onCancelled) return;
    // The task owns copies of the callback, code and message because it may run after this call
    // and its listener are gone.
    engine::MainThreadDispatcher::Instance().Post(
        [onCancelled = listener.onCancelled, code, message] { onCancelled(code, message); });
  });
  if (refused) return 0;
  return mDatabase->AddChildListener(mSpec, std::move(listener));
}

void Query::RemoveChildListener(ListenerId id) const {
  // Id 0 is what a refused AddChildListener returned, so callers can pass it back without
  // checking.
  if (mDatabase && id != 0) mDatabase->RemoveChildListener(id);
}

}  // namespace services
