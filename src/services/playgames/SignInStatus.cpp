/*
 * Turns a sign-in status into the text of its enumerator's name.
 */
#include "services/playgames/SignInStatus.h"

namespace services {

std::string SignInStatusName(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success:
      return "Success";
    case SignInStatus::UiSignInRequired:
      return "UiSignInRequired";
    case SignInStatus::DeveloperError:
      return "DeveloperError";
    case SignInStatus::NetworkError:
      return "NetworkError";
    case SignInStatus::InternalError:
      return "InternalError";
    case SignInStatus::Canceled:
      return "Canceled";
    case SignInStatus::AlreadyInProgress:
      return "AlreadyInProgress";
  }
  // Reached only by a value that matches no enumerator, such as one cast from an integer; it reads
  // as an internal error.
  return "InternalError";
}

}  // namespace services
