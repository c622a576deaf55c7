#pragma once
// Why a database operation failed, with the cloud service's own error codes
// so that the remote adapter reports the same numbers.

#include <string>

namespace services {

enum class DatabaseErrorCode : int {
  OperationFailed = -2,   // the storage could not do it (file unwritable, corrupt, locked too long)
  PermissionDenied = -3,  // the store refuses this client
  Unavailable = -10,      // the database cannot be reached or opened at all
  WriteCanceled = -25,    // the service closed before the operation ran
  InvalidPath = -100,     // a key with a forbidden character, or an empty key
  InvalidValue = -101,    // a value the database cannot hold (not finite, bad member key)
  InvalidQuery = -102,    // a query shape the database refuses (two limits, limit 0, ...)
};

// The code's name as the service's SDK spells it ("OperationFailed", ...).
const char* DatabaseErrorName(DatabaseErrorCode code);
std::string DatabaseErrorName(int code);

}  // namespace services
