/*
 * Turns a JSON value into the form the tree store keeps: one recursive pass checks and copies
 * leaves, rebuilds arrays as maps and drops members without content. The first problem found ends
 * the pass, and the caller gets no value, only the reason in `problem`.
 */
#include "services/firebase/database/ValueForStorage.h"

#include <cmath>

#include "services/firebase/database/ChildOrdering.h"
#include "services/firebase/database/DatabasePath.h"

namespace services {
namespace {

bool Normalize(const DatabaseValue& value, DatabaseValue& out, std::string& problem) {
  if (value.is_number_float()) {
    if (!std::isfinite(value.get<double>())) {
      problem = "number is not finite";
      return false;
    }
    out = value;
    return true;
  }
  if (value.is_number()) {
    out = NormalizedNumber(value);
    return true;
  }
  if (value.is_binary()) {
    problem = "binary data cannot be stored";
    return false;
  }
  if (value.is_string() && !DatabasePath::IsValidUtf8(value.get_ref<const std::string&>())) {
    problem = "text is not UTF-8";
    return false;
  }
  if (!value.is_structured()) {
    out = value;
    return true;
  }
  out = DatabaseValue::object();
  std::size_t index = 0;
  for (auto it = value.begin(); it != value.end(); ++it, ++index) {
    // The index also advances past dropped members, so positions survive as keys: ["a", null, "b"]
    // becomes {"0": "a", "2": "b"}.
    const std::string key = value.is_array() ? std::to_string(index) : it.key();
    const std::string keyProblem = DatabasePath::KeyProblem(key);
    if (!keyProblem.empty()) {
      problem = "member \"" + key + "\": " + keyProblem;
      return false;
    }
    DatabaseValue child;
    if (!Normalize(it.value(), child, problem)) return false;
    if (child.is_null() || (child.is_object() && child.empty())) continue;
    out[key] = std::move(child);
  }
  // Emptiness travels upward, as the parent's loop skips a null child: {"a": {"b": null}} loses b,
  // then a, and ends as null.
  if (out.empty()) out = DatabaseValue();  // an empty map is no value
  return true;
}

}  // namespace

std::optional<DatabaseValue> ValueForStorage(const DatabaseValue& value, std::string& problem) {
  DatabaseValue out;
  if (!Normalize(value, out, problem)) return std::nullopt;
  return out;
}

}  // namespace services
