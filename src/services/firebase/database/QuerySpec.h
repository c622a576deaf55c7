#pragma once
// What a query asks for, as plain data: the node, how its children are
// ordered, the inclusive range on the ordered value and the limit. The
// range is applied first, the limit to what remains.

#include <optional>
#include <string>

#include "services/firebase/database/DatabaseError.h"
#include "services/firebase/database/DatabasePath.h"
#include "services/firebase/database/DatabaseValue.h"

namespace services {

enum class QueryLimit { None, First, Last };

struct QuerySpec {
  DatabasePath path;
  // The member whose value orders the children; none orders them by key.
  std::optional<DatabasePath> orderByChild;
  // Inclusive bounds on the ordered value: null, a boolean, a number or text.
  std::optional<DatabaseValue> startAt;
  std::optional<DatabaseValue> endAt;
  QueryLimit limit = QueryLimit::None;
  int limitCount = 0;  // children, > 0 when a limit is set

  // A query built from a bad key or a refused shape: every operation on it
  // fails with `problemCode` and this text.
  std::string problem;
  DatabaseErrorCode problemCode = DatabaseErrorCode::InvalidQuery;

  bool IsValid() const { return problem.empty(); }
  // No ordering, range or limit: the node as stored.
  bool IsWholeNode() const { return !orderByChild && !startAt && !endAt && limit == QueryLimit::None; }
  // For logs: "all_scores orderByChild=score endAt=100 limitToLast=20".
  std::string Describe() const;

  bool operator==(const QuerySpec&) const = default;
};

}  // namespace services
