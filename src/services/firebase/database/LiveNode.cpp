/*
 * Applies put and patch events to one tree in memory. Patch splits its map into single Puts; Put
 * checks the path, gets the storage form of the data from ValueForStorage and has SetAt change the
 * tree.
 */
#include "services/firebase/database/LiveNode.h"

#include <vector>

#include "services/firebase/database/DatabasePath.h"
#include "services/firebase/database/ValueForStorage.h"

namespace services {
namespace {

// Sets `keys` below `node` to `value` (null removes) and prunes maps left empty.
void SetAt(DatabaseValue& node, const std::vector<std::string>& keys, std::size_t depth, const DatabaseValue& value) {
  if (depth == keys.size()) {
    node = value;
    return;
  }
  // Removing something absent ends here. Otherwise removing "a/b" where "a" holds 5 would turn the
  // 5 into a map and lose it.
  if (value.is_null() && (!node.is_object() || !node.contains(keys[depth]))) return;
  if (!node.is_object()) node = DatabaseValue::object();
  DatabaseValue& child = node[keys[depth]];
  SetAt(child, keys, depth + 1, value);
  // Pruning happens on the way back up: removing "a/b" from {"a":{"b":1}} empties "a", then the
  // map around it, and leaves null.
  if (child.is_null() || (child.is_object() && child.empty())) node.erase(keys[depth]);
  if (node.is_object() && node.empty()) node = nullptr;
}

}  // namespace

bool LiveNode::Put(std::string_view path, const DatabaseValue& data) {
  const auto parsed = DatabasePath::Parse(path);
  if (!parsed) return false;
  std::string problem;
  const auto stored = ValueForStorage(data, problem);
  if (!stored) return false;
  SetAt(mValue, parsed->Keys(), 0, *stored);
  return true;
}

bool LiveNode::Patch(std::string_view path, const DatabaseValue& data) {
  if (!data.is_object()) return false;
  const auto base = DatabasePath::Parse(path);
  if (!base) return false;
  for (auto it = data.begin(); it != data.end(); ++it) {
    const auto member = DatabasePath::Parse(it.key());
    if (!member) return false;
    // The path is joined to text because Put parses it again; a member key "x/y" under "/uid"
    // becomes "uid/x/y".
    if (!Put(base->Child(*member).ToString(), it.value())) return false;
  }
  return true;
}

}  // namespace services
