#pragma once
// The cities that city questions show on the map, read from the packaged
// "IndianCities" (content/PlaceCatalogue.h).

#include <memory>
#include <string>
#include <vector>

#include "content/CitiesList.h"
#include "content/PlaceCatalogue.h"

class IndiaCities : public PlaceCatalogue<IndiaCities, CitiesList, City> {
 public:
  static const Facts kFacts;

  // A new list of the shared place records, in file order.
  std::vector<std::shared_ptr<City>> getAllCities() { return All(); }
  // The city named `cityName`, else the first whose name contains it; null
  // (and an error line) if none does.
  std::shared_ptr<City> getCity(const std::string& cityName) { return Find(cityName); }

  CitiesList mCitiesList;
};
