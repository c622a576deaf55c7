#pragma once
// The peaks that mountain questions show on the map, read from the packaged
// "IndiaMountains" (content/PlaceCatalogue.h).

#include <memory>
#include <string>
#include <vector>

#include "content/MountainsList.h"
#include "content/PlaceCatalogue.h"

class Mountains : public PlaceCatalogue<Mountains, MountainsList, Mountain> {
 public:
  static const Facts kFacts;

  // A new list of the shared place records, in file order.
  std::vector<std::shared_ptr<Mountain>> getAllMountains() { return All(); }
  // The peak named `mountainName`, else the first whose name contains it;
  // null (and an error line) if none does.
  std::shared_ptr<Mountain> getMountain(const std::string& mountainName) { return Find(mountainName); }

  MountainsList mMountainsList;
};
