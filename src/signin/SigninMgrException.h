#pragma once
// Raised by the sign-in manager, e.g. "Firebase not signed in" when the cloud user
// is asked for before a cloud sign-in succeeded. The usual four forms
// (SerializableException).

#include "core/SerializableException.h"

class SigninMgrException : public SerializableException<SigninMgrException> {
 public:
  static constexpr const char* kClassName = "SigninMgrException";
  static constexpr const char* kDefaultMessage = "Exception of type 'SigninMgrException' was thrown.";
  using SerializableException::SerializableException;
};
