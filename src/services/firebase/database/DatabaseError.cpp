/*
 * Maps error codes to fixed names; the int form accepts only the numbers it lists and passes them
 * to the enum form, so both spell a code alike.
 */
#include "services/firebase/database/DatabaseError.h"

namespace services {

const char* DatabaseErrorName(DatabaseErrorCode code) {
  switch (code) {
    case DatabaseErrorCode::OperationFailed:
      return "OperationFailed";
    case DatabaseErrorCode::PermissionDenied:
      return "PermissionDenied";
    case DatabaseErrorCode::Unavailable:
      return "Unavailable";
    case DatabaseErrorCode::WriteCanceled:
      return "WriteCanceled";
    case DatabaseErrorCode::InvalidPath:
      return "InvalidPath";
    case DatabaseErrorCode::InvalidValue:
      return "InvalidValue";
    case DatabaseErrorCode::InvalidQuery:
      return "InvalidQuery";
  }
  return "UnknownError";
}

// A new enumerator needs its number here as well as a case above, or its int form yields
// "UnknownError".
std::string DatabaseErrorName(int code) {
  switch (code) {
    case -2:
    case -3:
    case -10:
    case -25:
    case -100:
    case -101:
    case -102:
      return DatabaseErrorName(static_cast<DatabaseErrorCode>(code));
    default:
      return "UnknownError";
  }
}

}  // namespace services
