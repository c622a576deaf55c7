#pragma once
// A location in the database tree: a list of keys from the root. Text paths
// separate keys with "/"; empty segments ("a//b", a leading or trailing "/")
// are ignored as the cloud service does. A key is refused when it is empty,
// longer than 768 bytes, not UTF-8, or holds ".", "#", "$", "[", "]", "/" or a control
// character: such keys cannot be stored remotely, so they are refused here
// too, before they reach any storage.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class DatabasePath {
 public:
  static constexpr std::size_t kMaxKeyBytes = 768;

  DatabasePath() = default;  // the root

  // Null when a segment is not a valid key; `reason` (if given) says which.
  static std::optional<DatabasePath> Parse(std::string_view text, std::string* reason = nullptr);
  // Empty when `key` is a valid key, otherwise why it is not.
  static std::string KeyProblem(std::string_view key);
  static bool IsValidKey(std::string_view key) { return KeyProblem(key).empty(); }
  // Keys and text values travel as UTF-8; anything else is refused.
  static bool IsValidUtf8(std::string_view text);

  bool IsRoot() const { return mKeys.empty(); }
  const std::vector<std::string>& Keys() const { return mKeys; }
  // The last key; empty for the root.
  std::string LastKey() const { return mKeys.empty() ? std::string() : mKeys.back(); }
  DatabasePath Parent() const;
  DatabasePath Child(const DatabasePath& relative) const;
  DatabasePath Child(const std::string& validKey) const;
  // Keys joined with "/", no leading slash; "" for the root.
  std::string ToString() const;

  bool operator==(const DatabasePath&) const = default;

 private:
  std::vector<std::string> mKeys;
};

}  // namespace services
