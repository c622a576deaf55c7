#pragma once
// Raised by the Play Games provider, e.g. "Not signed in" when player data is
// asked for before a Play Games sign-in succeeded. The usual four forms
// (SerializableException).

#include "core/SerializableException.h"

class GPGSAuthProviderException : public SerializableException<GPGSAuthProviderException> {
 public:
  static constexpr const char* kClassName = "GPGSAuthProviderException";
  static constexpr const char* kDefaultMessage = "Exception of type 'GPGSAuthProviderException' was thrown.";
  using SerializableException::SerializableException;
};
