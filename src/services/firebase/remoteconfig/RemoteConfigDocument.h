#pragma once
// The published remote configuration: one JSON object whose members are the
// keys. Booleans, numbers and texts are kept in their text form (a boolean
// as "true" / "false", a number in its JSON spelling); an object or array
// value is kept as its JSON text, as the SDKs hand out JSON parameters.
// Example: {"Admob_Enabled": true, "disable_for_x_seconds": 3600}.

#include <map>
#include <optional>
#include <string>

namespace services {

struct RemoteConfigDocument {
  std::map<std::string, std::string> values;

  // The document in `body`, or nothing with `reason` saying why (never
  // quoting the body, which the log must not show).
  static std::optional<RemoteConfigDocument> Parse(const std::string& body, std::string& reason);
};

}  // namespace services
