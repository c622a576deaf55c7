#pragma once
// The base of the game's error types that travel as text (SigninMgrException,
// GPGSAuthProviderException, PuzzleException). The usual four forms: no
// argument (Derived::kDefaultMessage), a message, a message with the error
// that caused it, and the serialized form (ToSerialized / FromSerialized: a
// JSON object {"ClassName": Derived::kClassName, "Message": "..."}, so an
// error can be written to a log file or handed across a process and raised
// again; the message travels, the inner error does not).
//
// A derived type names itself and takes the constructors:
//   class PuzzleException : public SerializableException<PuzzleException> {
//    public:
//     static constexpr const char* kClassName = "PuzzleException";
//     static constexpr const char* kDefaultMessage = "Exception of type 'PuzzleException' was thrown.";
//     using SerializableException::SerializableException;
//   };

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace serialized_error {
// The message of `serialized` when it is the serialized form of `className`.
std::optional<std::string> MessageOf(const std::string& serialized, const char* className);
std::string Serialize(const char* className, const char* message);
}  // namespace serialized_error

template <class Derived>
class SerializableException : public std::runtime_error {
 public:
  SerializableException() : std::runtime_error(Derived::kDefaultMessage) {}
  explicit SerializableException(const std::string& message) : std::runtime_error(message) {}
  SerializableException(const std::string& message, std::exception_ptr innerException)
      : std::runtime_error(message), mInnerException(std::move(innerException)) {}

  // Raises std::invalid_argument("serialized") when `serialized` is not the
  // serialized form of this exception type.
  static Derived FromSerialized(const std::string& serialized) {
    std::optional<std::string> message = serialized_error::MessageOf(serialized, Derived::kClassName);
    if (!message) throw std::invalid_argument("serialized");
    return Derived(*message);
  }
  std::string ToSerialized() const { return serialized_error::Serialize(Derived::kClassName, what()); }

  // The error that caused this one; null when none.
  const std::exception_ptr& InnerException() const { return mInnerException; }

 private:
  std::exception_ptr mInnerException;
};
