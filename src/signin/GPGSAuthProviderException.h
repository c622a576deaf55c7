#pragma once
// Raised by the Play Games provider, e.g. "Not signed in" when player data is
// asked for before a Play Games sign-in succeeded.
// The usual four forms: no argument, a message, a message with the error
// that caused it, and the serialized form (ToSerialized / FromSerialized: a
// JSON object {"ClassName": "GPGSAuthProviderException", "Message": "..."}, so an error can be
// written to a log file or handed across a process and raised again; the
// message travels, the inner error does not).

#include <exception>
#include <stdexcept>
#include <string>

class GPGSAuthProviderException : public std::runtime_error {
 public:
  static constexpr const char* kClassName = "GPGSAuthProviderException";
  static constexpr const char* kDefaultMessage = "Exception of type 'GPGSAuthProviderException' was thrown.";

  GPGSAuthProviderException();
  explicit GPGSAuthProviderException(const std::string& message);
  GPGSAuthProviderException(const std::string& message, std::exception_ptr innerException);

  // Raises std::invalid_argument("serialized") when `serialized` is not the
  // serialized form of this exception type.
  static GPGSAuthProviderException FromSerialized(const std::string& serialized);
  std::string ToSerialized() const;

  // The error that caused this one; null when none.
  const std::exception_ptr& InnerException() const { return mInnerException; }

 private:
  std::exception_ptr mInnerException;
};
