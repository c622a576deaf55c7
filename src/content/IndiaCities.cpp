#include "content/IndiaCities.h"

#include "content/PlaceNames.h"
#include "engine/Log.h"

void IndiaCities::LoadData() {
  mCitiesList = PlaceNames::ReadCatalogue<CitiesList>("IndianCities", "mCitiesList").value_or(CitiesList{});
  engine::Log::Info("IndianCities:LoadData: Loaded IndianCities.json form Resources with:" +
                    std::to_string(mCitiesList.mCitiesList.size()) + " Cities");
  mLoadedFromJson = true;
  updateCityNamesByLocale();
}

void IndiaCities::updateCityNamesByLocale() { PlaceNames::TranslateNames(mCitiesList.mCitiesList); }

std::vector<std::shared_ptr<City>> IndiaCities::getAllCities() {
  if (!mLoadedFromJson) LoadData();
  return mCitiesList.mCitiesList;
}

std::shared_ptr<City> IndiaCities::getCity(const std::string& cityName) {
  if (!mLoadedFromJson) LoadData();
  std::shared_ptr<City> city = PlaceNames::NamedOrFirstContaining(mCitiesList.mCitiesList, cityName);
  if (!city) engine::Log::Error("getCity didn't find:" + cityName);
  return city;
}

void IndiaCities::languageChanged() { mLoadedFromJson = false; }
