/*
 * Fills in the city catalogue's facts: its label, list members and log texts.
 */
#include "content/IndiaCities.h"

const IndiaCities::Facts IndiaCities::kFacts = {
    QuestionLabel::CITY_NAMES, &IndiaCities::mCitiesList, &CitiesList::mCitiesList,
    "IndianCities:LoadData: Loaded IndianCities.json form Resources with:", " Cities", "getCity didn't find:"};
