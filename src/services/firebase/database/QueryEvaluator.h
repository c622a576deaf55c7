#pragma once
// Runs a query over a node held in memory: which children it selects, in
// which order. The embedded store uses it where its indexes cannot answer
// (ordering by a nested member); a remote adapter uses it to order the maps
// the server sends.

#include <cstdint>
#include <string>
#include <vector>

#include "services/firebase/database/DatabaseValue.h"
#include "services/firebase/database/QuerySpec.h"

namespace services {

class QueryEvaluator {
 public:
  // The keys of the selected children of `node`, in query order.
  static std::vector<std::string> SelectChildKeys(const DatabaseValue& node, const QuerySpec& query);
  // How many children SelectChildKeys selects: the reference answer for
  // counts that an adapter makes some other way.
  static std::int64_t CountChildren(const DatabaseValue& node, const QuerySpec& query);
  // The value a child is ordered by (null when it lacks the member).
  static DatabaseValue OrderedValueOf(const DatabaseValue& child, const QuerySpec& query);
  // Whether an ordered value lies inside the query's inclusive range.
  static bool InRange(const DatabaseValue& orderedValue, const QuerySpec& query);
};

}  // namespace services
