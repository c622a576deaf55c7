#pragma once
// The local copy of a watched node, kept current from the put and patch
// events of the REST event stream. Paths in events are relative to the
// watched node ("/" is the node itself, "/uid/score" a member of a child);
// null removes, and maps left empty by a removal disappear, as the database
// never stores empty maps.

#include <string>
#include <string_view>

#include "services/firebase/database/DatabaseValue.h"

namespace services {

class LiveNode {
 public:
  const DatabaseValue& Value() const { return mValue; }

  // `path` as the event gives it; false when it is not a valid path.
  bool Put(std::string_view path, const DatabaseValue& data);
  // Each member of `data` (a map whose keys may be paths) put under `path`.
  bool Patch(std::string_view path, const DatabaseValue& data);

 private:
  DatabaseValue mValue;
};

}  // namespace services
