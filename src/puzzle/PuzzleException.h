#pragma once
// The puzzle's own error type. The usual four forms: no argument, a
// message, a message with the error that caused it, and the serialized form
// (ToSerialized / FromSerialized: a JSON object {"ClassName":
// "PuzzleException", "Message": "..."}; the message travels, the inner error
// does not). Nothing in the puzzle raises it today: the end of the pieces is
// an empty answer, not an error.

#include <exception>
#include <stdexcept>
#include <string>

class PuzzleException : public std::runtime_error {
 public:
  static constexpr const char* kClassName = "PuzzleException";
  static constexpr const char* kDefaultMessage = "Exception of type 'PuzzleException' was thrown.";

  PuzzleException();
  explicit PuzzleException(const std::string& message);
  PuzzleException(const std::string& message, std::exception_ptr innerException);

  // Raises std::invalid_argument("serialized") when `serialized` is not the
  // serialized form of this exception type.
  static PuzzleException FromSerialized(const std::string& serialized);
  std::string ToSerialized() const;

  // The error that caused this one; null when none.
  const std::exception_ptr& InnerException() const { return mInnerException; }

 private:
  std::exception_ptr mInnerException;
};
