/*
 * Turns an exception's class name and message into a JSON object and reads the message back.
 */
#include "core/SerializableException.h"

#include <nlohmann/json.hpp>

namespace serialized_error {

std::optional<std::string> MessageOf(const std::string& serialized, const char* className) {
  const nlohmann::json document = nlohmann::json::parse(serialized, nullptr, /*allow_exceptions=*/false);
  // The object check comes first because value() throws on other JSON; a ClassName that is not
  // text simply compares unequal.
  if (!document.is_object() || document.value("ClassName", nlohmann::json()) != className ||
      !document.contains("Message") || !document["Message"].is_string()) {
    return std::nullopt;
  }
  return document["Message"].get<std::string>();
}

std::string Serialize(const char* className, const char* message) {
  return nlohmann::json{{"ClassName", className}, {"Message", message}}.dump();
}

}  // namespace serialized_error
