#pragma once
// The cities that city questions show on the map, read from the packaged
// "IndianCities" on first use with every name translated into the current
// language. After languageChanged() the next use reads and translates again,
// always from the keys, never from an earlier translation.

#include <memory>
#include <string>
#include <vector>

#include "content/CitiesList.h"

class IndiaCities {
 public:
  // A new list of the shared place records, in file order.
  std::vector<std::shared_ptr<City>> getAllCities();
  // The city named `cityName`, else the first whose name contains it; null
  // (and an error line) if none does.
  std::shared_ptr<City> getCity(const std::string& cityName);
  void languageChanged();

  CitiesList mCitiesList;
  bool mLoadedFromJson = false;

 private:
  void LoadData();
  void updateCityNamesByLocale();
};
