/*
 * Turns a body into a flat map of texts, all or nothing: a single null member fails the document,
 * so callers never see a partial set.
 */
#include "services/firebase/remoteconfig/RemoteConfigDocument.h"

#include <nlohmann/json.hpp>

#include "engine/Config.h"

namespace services {

std::optional<RemoteConfigDocument> RemoteConfigDocument::Parse(const std::string& body, std::string& reason) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(body);
  } catch (const nlohmann::json::exception& error) {  // bad syntax, or a number beyond any type (1e999)
    reason = "not valid JSON (" + engine::Config::ParseErrorReason(error.what()) + ")";
    return std::nullopt;
  }
  if (!document.is_object()) {
    reason = "not a JSON object of keys";
    return std::nullopt;
  }
  RemoteConfigDocument parsed;
  for (const auto& [key, value] : document.items()) {
    if (value.is_null()) {
      reason = "the key \"" + key + "\" has no value";
      return std::nullopt;
    }
    // Dumping a string would add quotes, so texts are taken directly: "on" stays on, while true
    // becomes true and [1, 2] becomes [1,2].
    parsed.values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return parsed;
}

}  // namespace services
