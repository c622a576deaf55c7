#pragma once
// Brings a value into the form the database keeps before it is written:
// lists become maps keyed "0", "1", ...; nulls and empty maps inside are
// dropped; unsigned integers that fit become signed 64-bit integers. Refuses
// member keys that are not valid keys and numbers that are not finite.

#include <optional>
#include <string>

#include "services/firebase/database/DatabaseValue.h"

namespace services {

// Null when the value cannot be stored; `problem` says why.
std::optional<DatabaseValue> ValueForStorage(const DatabaseValue& value, std::string& problem);

}  // namespace services
