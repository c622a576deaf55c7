/*
 * Gives read access to a value tree by listing children as snapshots, following a path to a nested
 * node, or writing the value as text. Results are copies, so they stay valid after the parent
 * snapshot is gone. Absence is expressed as a null value instead of an error.
 */
#include "services/firebase/database/DataSnapshot.h"

#include <algorithm>

#include "services/firebase/database/ChildOrdering.h"
#include "services/firebase/database/DatabasePath.h"

namespace services {

DataSnapshot::DataSnapshot(std::string key, DatabaseValue value) : mKey(std::move(key)), mValue(std::move(value)) {}

DataSnapshot::DataSnapshot(std::string key, DatabaseValue value, std::vector<std::string> childOrder)
    : mKey(std::move(key)), mValue(std::move(value)), mChildOrder(std::move(childOrder)) {}

std::vector<DataSnapshot> DataSnapshot::Children() const {
  std::vector<DataSnapshot> children;
  if (!mValue.is_object()) return children;
  std::vector<std::string> keys;
  // A query's order is taken as it stands; without one, the keys are sorted numerically first,
  // then bytewise.
  if (mChildOrder) {
    keys = *mChildOrder;
  } else {
    for (auto it = mValue.begin(); it != mValue.end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end(),
              [](const std::string& a, const std::string& b) { return CompareKeys(a, b) < 0; });
  }
  children.reserve(keys.size());
  for (std::string& key : keys) {
    const auto found = mValue.find(key);
    // A listed key that the value lacks is skipped. The key is moved only after the lookup has
    // used it.
    if (found != mValue.end()) children.emplace_back(std::move(key), *found);
  }
  return children;
}

// Walks by pointer and copies only the node it ends on. A missing step, or one through a leaf,
// still returns the last key of the path with no data; a bad or root path returns an empty key.
DataSnapshot DataSnapshot::Child(std::string_view path) const {
  const auto parsed = DatabasePath::Parse(path);
  if (!parsed || parsed->IsRoot()) return DataSnapshot();
  const DatabaseValue* node = &mValue;
  for (const std::string& key : parsed->Keys()) {
    if (!node->is_object()) return DataSnapshot(parsed->LastKey(), DatabaseValue());
    const auto found = node->find(key);
    if (found == node->end()) return DataSnapshot(parsed->LastKey(), DatabaseValue());
    node = &*found;
  }
  return DataSnapshot(parsed->LastKey(), *node);
}

// A member that holds null counts as absent.
bool DataSnapshot::HasChild(std::string_view path) const { return Child(path).Exists(); }

std::string DataSnapshot::GetRawJsonValue() const {
  // Invalid UTF-8 is replaced in the output; the default handler would throw.
  return mValue.dump(-1, ' ', false, DatabaseValue::error_handler_t::replace);
}

std::string DataSnapshot::ValueText() const {
  if (mValue.is_null()) return {};
  // Returned directly because dumping would add quotes and escapes.
  if (mValue.is_string()) return mValue.get<std::string>();
  if (mValue.is_boolean()) return mValue.get<bool>() ? "true" : "false";
  return mValue.dump(
      -1, ' ', false,
      DatabaseValue::error_handler_t::replace);  // numbers: integers as digits, others in shortest round-trip form
}

}  // namespace services
