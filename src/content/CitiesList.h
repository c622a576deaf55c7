#pragma once
// The cities catalogue as read: the packaged array becomes "mCitiesList".
// Places are shared so that every list handed out names the same records.

#include <memory>
#include <vector>

#include "content/City.h"

struct CitiesList {
  std::vector<std::shared_ptr<City>> mCitiesList;
};
