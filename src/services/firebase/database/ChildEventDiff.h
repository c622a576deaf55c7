#pragma once
// Turns two results of one watched query (before and after a change) into
// the live events that tell a listener what happened: children that left
// (Removed), entered (Added) or changed while inside (Changed), each with
// the key of the child before it in the new result.

#include <string>
#include <vector>

#include "services/firebase/database/ChildEvents.h"
#include "services/firebase/database/DataSnapshot.h"

namespace services {

struct OrderedChild {
  std::string key;
  DatabaseValue value;
};

// The selected children of a query result, in query order.
std::vector<OrderedChild> OrderedChildrenOf(const DataSnapshot& result);

// Removed events first (old order), then Added, then Changed (new order).
std::vector<ChildEvent> DiffChildren(const std::vector<OrderedChild>& before, const std::vector<OrderedChild>& after);

}  // namespace services
