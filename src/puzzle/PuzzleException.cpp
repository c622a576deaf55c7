/*
 * Builds the puzzle's error and turns it into JSON text and back; only the class name and the
 * message make the trip, not the inner exception.
 */
#include "puzzle/PuzzleException.h"

#include <nlohmann/json.hpp>
#include <utility>

PuzzleException::PuzzleException() : PuzzleException(kDefaultMessage) {}

PuzzleException::PuzzleException(const std::string& message) : std::runtime_error(message) {}

PuzzleException::PuzzleException(const std::string& message, std::exception_ptr innerException)
    : std::runtime_error(message), mInnerException(std::move(innerException)) {}

PuzzleException PuzzleException::FromSerialized(const std::string& serialized) {
  // Malformed text yields a discarded value instead of a parse error, so it fails the object check
  // below and ends in the same invalid_argument.
  const nlohmann::json document = nlohmann::json::parse(serialized, nullptr, /*allow_exceptions=*/false);
  // The object check must come first, because value() throws on other JSON types. A missing
  // ClassName becomes null, which does not match.
  if (!document.is_object() || document.value("ClassName", nlohmann::json()) != kClassName ||
      !document.contains("Message") || !document["Message"].is_string()) {
    throw std::invalid_argument("serialized");
  }
  return PuzzleException(document["Message"].get<std::string>());
}

std::string PuzzleException::ToSerialized() const {
  return nlohmann::json{{"ClassName", kClassName}, {"Message", what()}}.dump();
}
