#pragma once
// The peaks catalogue as read: the packaged array becomes "mMountainsList".

#include <memory>
#include <vector>

#include "content/Mountain.h"

struct MountainsList {
  std::vector<std::shared_ptr<Mountain>> mMountainsList;
};
