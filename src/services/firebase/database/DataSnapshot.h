#pragma once
// What a read or a live event delivers: the key of a node, its value as a
// tree, and its children in the order of the query that produced it (key
// order for a plain read). An absent node is a snapshot that does not exist.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/firebase/database/DatabaseValue.h"

namespace services {

class DataSnapshot {
 public:
  DataSnapshot() = default;  // no data (key "", does not exist)
  DataSnapshot(std::string key, DatabaseValue value);
  // A query result: only the selected children, in `childOrder`.
  DataSnapshot(std::string key, DatabaseValue value, std::vector<std::string> childOrder);

  const std::string& Key() const { return mKey; }
  bool Exists() const { return !mValue.is_null(); }
  const DatabaseValue& Value() const { return mValue; }

  bool HasChildren() const { return mValue.is_object() && !mValue.empty(); }
  std::size_t ChildrenCount() const { return mValue.is_object() ? mValue.size() : 0; }
  // In query order.
  std::vector<DataSnapshot> Children() const;
  // `path` may name a nested member ("data/level"); a bad path has no data.
  bool HasChild(std::string_view path) const;
  DataSnapshot Child(std::string_view path) const;

  // The value as JSON text; "null" when there is no data.
  std::string GetRawJsonValue() const;
  // A leaf as text: text as is, numbers in decimal (integers without a
  // fraction), booleans "true"/"false"; maps as JSON; "" when there is no data.
  std::string ValueText() const;

 private:
  std::string mKey;
  DatabaseValue mValue;
  std::optional<std::vector<std::string>> mChildOrder;  // none: key order
};

}  // namespace services
