#pragma once
// Raised by the sign-in manager, e.g. "Firebase not signed in" when the cloud user
// is asked for before a cloud sign-in succeeded.
// The usual four forms: no argument, a message, a message with the error
// that caused it, and the serialized form (ToSerialized / FromSerialized: a
// JSON object {"ClassName": "SigninMgrException", "Message": "..."}, so an error can be
// written to a log file or handed across a process and raised again; the
// message travels, the inner error does not).

#include <exception>
#include <stdexcept>
#include <string>

class SigninMgrException : public std::runtime_error {
 public:
  static constexpr const char* kClassName = "SigninMgrException";
  static constexpr const char* kDefaultMessage = "Exception of type 'SigninMgrException' was thrown.";

  SigninMgrException();
  explicit SigninMgrException(const std::string& message);
  SigninMgrException(const std::string& message, std::exception_ptr innerException);

  // Raises std::invalid_argument("serialized") when `serialized` is not the
  // serialized form of this exception type.
  static SigninMgrException FromSerialized(const std::string& serialized);
  std::string ToSerialized() const;

  // The error that caused this one; null when none.
  const std::exception_ptr& InnerException() const { return mInnerException; }

 private:
  std::exception_ptr mInnerException;
};
