#pragma once
// The place labels of the map: the five place layers (states, rivers,
// national parks, city markers, peak markers), hiding the optional layers
// between questions, placing the labelled markers of a city or peak question
// (the answer first, then other places, as many and as far apart as the
// table of place kinds says), relabelling the fixed places for a new
// language, and the two authoring exports of the marker positions. Owns the
// two place catalogues the markers are drawn from.
//
// Markers beyond the places chosen for a question are hidden: a stale name
// from an earlier question would be a wrong but plausible label on the map.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "content/PlaceKinds.h"

class IndiaCities;
class Mountains;
class QuizHost;
struct City;
struct Mountain;

namespace engine {
class GameObject;
}

class QuizLabels {
 public:
  static constexpr int MAX_CITIES_TO_SHOW = PlaceKinds::Of(QuestionLabel::CITY_NAMES).markers.maxShown;
  static constexpr int MAX_MOUNTAINS_TO_SHOW = PlaceKinds::Of(QuestionLabel::MOUNTAIN_NAMES).markers.maxShown;
  // World units between two shown places.
  static constexpr float kMinLabelDistance = PlaceKinds::Of(QuestionLabel::CITY_NAMES).markers.minDistance;

  explicit QuizLabels(QuizHost& host);
  ~QuizLabels();
  QuizLabels(const QuizLabels&) = delete;
  QuizLabels& operator=(const QuizLabels&) = delete;

  // Place layers of the map (scene references).
  engine::GameObject* mStates = nullptr;
  engine::GameObject* mRivers = nullptr;
  engine::GameObject* mNationalParks = nullptr;
  engine::GameObject* mCities = nullptr;
  engine::GameObject* mMountains = nullptr;
  std::vector<std::shared_ptr<City>> mListCitiesToShow;         // the places on the city markers
  std::vector<std::shared_ptr<Mountain>> mListMountainsToShow;  // the places on the peak markers

  void HideAllMapLabels();
  void ShowCities(const std::string& AnswerCityName, int maxCities);
  void ShowMountains(const std::string& answerMountainName, int maxMountains);
  static bool isSpreadOut(const City& cityToTest, const std::vector<std::shared_ptr<City>>& cities);
  static bool isSpreadOut(const Mountain& mountainToTest, const std::vector<std::shared_ptr<Mountain>>& mountains);
  void updateObjectNamesForLocale();
  void saveCities();
  void saveMountains();
  // Fresh catalogues, read again on first use (the game makes them at each enable).
  void ReloadCatalogues();
  IndiaCities* indianCities() const { return mIndianCities.get(); }
  Mountains* indianMountains() const { return mIndianMountains.get(); }

 protected:
  // The catalogues; the menu's language change tells them too.
  std::unique_ptr<IndiaCities> mIndianCities;
  std::unique_ptr<Mountains> mIndianMountains;

 private:
  // Gives the k-th marker of `layer` the k-th place; the markers left over are hidden.
  template <class Place>
  void PlaceMarkers(engine::GameObject* layer, const std::string& tagWord,
                    const std::vector<std::shared_ptr<Place>>& places);

  QuizHost& mHost;
};
