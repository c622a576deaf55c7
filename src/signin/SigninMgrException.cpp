/*
 * Builds the exception and carries it through JSON text that holds the class name and message but
 * not the inner exception.
 */
#include "signin/SigninMgrException.h"

#include <nlohmann/json.hpp>
#include <utility>

SigninMgrException::SigninMgrException() : SigninMgrException(kDefaultMessage) {}

SigninMgrException::SigninMgrException(const std::string& message) : std::runtime_error(message) {}

SigninMgrException::SigninMgrException(const std::string& message, std::exception_ptr innerException)
    : std::runtime_error(message), mInnerException(std::move(innerException)) {}

SigninMgrException SigninMgrException::FromSerialized(const std::string& serialized) {
  // With exceptions off, malformed text yields a discarded value that is no object, so it ends in
  // the same invalid_argument as a wrong class name. The object test must stay first, since
  // value() throws on other types.
  const nlohmann::json document = nlohmann::json::parse(serialized, nullptr, /*allow_exceptions=*/false);
  if (!document.is_object() || document.value("ClassName", nlohmann::json()) != kClassName ||
      !document.contains("Message") || !document["Message"].is_string()) {
    throw std::invalid_argument("serialized");
  }
  return SigninMgrException(document["Message"].get<std::string>());
}

std::string SigninMgrException::ToSerialized() const {
  return nlohmann::json{{"ClassName", kClassName}, {"Message", what()}}.dump();
}
