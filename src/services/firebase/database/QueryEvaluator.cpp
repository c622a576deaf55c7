/*
 * Selects and orders the children of a node in memory. SelectChildKeys skips empty children, gets
 * the value to order by from OrderedValueOf, drops what InRange rejects, sorts the rest and only
 * then cuts to the limit. CountChildren takes the size of that result, so both follow the same
 * rules.
 */
#include "services/firebase/database/QueryEvaluator.h"

#include <algorithm>

#include "services/firebase/database/ChildOrdering.h"

namespace services {

DatabaseValue QueryEvaluator::OrderedValueOf(const DatabaseValue& child, const QuerySpec& query) {
  // Without an ordering each child gets null, so all tie by value and the sort falls back to their
  // keys.
  if (!query.orderByChild) return DatabaseValue();
  const DatabaseValue* node = &child;
  for (const std::string& key : query.orderByChild->Keys()) {
    // A leaf partway down the member path counts as a missing member, just like an absent key.
    if (!node->is_object()) return DatabaseValue();
    const auto found = node->find(key);
    if (found == node->end()) return DatabaseValue();
    node = &*found;
  }
  return *node;
}

// A missing member arrives as null and is compared like other values, not left out for being
// missing.
bool QueryEvaluator::InRange(const DatabaseValue& orderedValue, const QuerySpec& query) {
  if (query.startAt && CompareOrderedValues(orderedValue, *query.startAt) < 0) return false;
  if (query.endAt && CompareOrderedValues(orderedValue, *query.endAt) > 0) return false;
  return true;
}

std::vector<std::string> QueryEvaluator::SelectChildKeys(const DatabaseValue& node, const QuerySpec& query) {
  struct Entry {
    std::string key;
    DatabaseValue ordered;
  };
  std::vector<Entry> entries;
  if (!node.is_object()) return {};
  for (auto it = node.begin(); it != node.end(); ++it) {
    // Null and empty maps or lists count as no child, in line with what the database stores.
    const bool stored = !it.value().is_null() && !(it.value().is_structured() && it.value().empty());
    if (!stored) continue;
    DatabaseValue ordered = OrderedValueOf(it.value(), query);
    if (!InRange(ordered, query)) continue;
    entries.push_back({it.key(), std::move(ordered)});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const int byValue = CompareOrderedValues(a.ordered, b.ordered);
    // Breaking ties by key settles which children survive a limit when their values are equal.
    if (byValue != 0) return byValue < 0;
    return CompareKeys(a.key, b.key) < 0;
  });
  std::size_t first = 0;
  std::size_t count = entries.size();
  const auto limit = static_cast<std::size_t>(std::max(query.limitCount, 0));
  if (query.limit == QueryLimit::First) count = std::min(count, limit);
  // The tail is kept in ascending order: 5 entries with a limit of 2 give first = 3 and count = 2,
  // so indexes 3 and 4 remain.
  if (query.limit == QueryLimit::Last && count > limit) {
    first = count - limit;
    count = limit;
  }
  std::vector<std::string> keys;
  keys.reserve(count);
  for (std::size_t i = first; i < first + count; ++i) keys.push_back(std::move(entries[i].key));
  return keys;
}

std::int64_t QueryEvaluator::CountChildren(const DatabaseValue& node, const QuerySpec& query) {
  return static_cast<std::int64_t>(SelectChildKeys(node, query).size());
}

}  // namespace services
