/*
 * Compares two ordered child lists by key and value to produce listener events. Lookup tables find
 * departures and arrivals, while the walks over the lists themselves fix the event order.
 */
#include "services/firebase/database/ChildEventDiff.h"

#include <unordered_map>

namespace services {

std::vector<OrderedChild> OrderedChildrenOf(const DataSnapshot& result) {
  std::vector<OrderedChild> children;
  for (const DataSnapshot& child : result.Children()) children.push_back({child.Key(), child.Value()});
  return children;
}

std::vector<ChildEvent> DiffChildren(const std::vector<OrderedChild>& before, const std::vector<OrderedChild>& after) {
  std::unordered_map<std::string, const DatabaseValue*> old;
  // Holds pointers into `before`, so values are compared without copying them.
  for (const OrderedChild& child : before) old.emplace(child.key, &child.value);
  std::unordered_map<std::string, bool> present;
  for (const OrderedChild& child : after) present.emplace(child.key, true);

  std::vector<ChildEvent> events;
  for (const OrderedChild& child : before)
    if (!present.contains(child.key))
      events.push_back({ChildEventType::Removed, DataSnapshot(child.key, child.value), std::string()});

  // Changed events wait here so that they follow the Added ones. From a, b to b (new value), c:
  // Removed a, Added c after b, then Changed b with an empty previous key.
  std::vector<ChildEvent> changed;
  std::string previousKey;
  for (const OrderedChild& child : after) {
    const auto found = old.find(child.key);
    if (found == old.end()) {
      events.push_back({ChildEventType::Added, DataSnapshot(child.key, child.value), previousKey});
    } else if (*found->second != child.value) {
      changed.push_back({ChildEventType::Changed, DataSnapshot(child.key, child.value), previousKey});
    }
    // Unchanged children advance this too, since they can precede a reported one.
    previousKey = child.key;
  }
  events.insert(events.end(), changed.begin(), changed.end());
  return events;
}

}  // namespace services
