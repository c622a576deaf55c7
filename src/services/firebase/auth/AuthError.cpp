/*
 * Names authentication errors, given as the enum or as a bare integer. The integer form filters
 * the code and then calls the enum form, so the two agree.
 */
#include "services/firebase/auth/AuthError.h"

namespace services {

std::string AuthErrorName(AuthError error) {
  switch (error) {
    case AuthError::None:
      return "None";
    case AuthError::Failure:
      return "Failure";
    case AuthError::InvalidCredential:
      return "InvalidCredential";
    case AuthError::OperationNotAllowed:
      return "OperationNotAllowed";
    case AuthError::CredentialAlreadyInUse:
      return "CredentialAlreadyInUse";
    case AuthError::ProviderAlreadyLinked:
      return "ProviderAlreadyLinked";
    case AuthError::NetworkRequestFailed:
      return "NetworkRequestFailed";
    case AuthError::NoSignedInUser:
      return "NoSignedInUser";
  }
  // Reached only by a value that matches no case.
  return "Failure";
}

std::string AuthErrorName(int code) {
  // Only listed codes are cast; another, such as 2, gives "Failure". A new error needs its number
  // here and a case above.
  switch (code) {
    case 0:
    case 1:
    case 4:
    case 7:
    case 10:
    case 15:
    case 19:
    case 24:
      return AuthErrorName(static_cast<AuthError>(code));
    default:
      return "Failure";
  }
}

}  // namespace services
