/*
 * Puts place names on the map. For a city or peak question it looks the answer up in a catalogue,
 * builds a list from it and randomly drawn neighbours, and passes that list to PlaceMarkers, which
 * moves and renames the marker objects already in the scene. State, river and park labels are
 * instead translated in place from their objects' names. ReloadCatalogues has to run first, since
 * without a catalogue ShowCities and ShowMountains only clear their lists. The exports read names
 * and positions back from the markers themselves.
 */
#include "quiz/QuizLabels.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/CitiesList.h"
#include "content/ContentJson.h"
#include "content/IndiaCities.h"
#include "content/Mountains.h"
#include "content/MountainsList.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "engine/ui/Text.h"
#include "quiz/MapPlaces.h"
#include "quiz/QuizHost.h"
#include "shell/LocalizedText.h"
#include "shell/UnicodeToKrutidev.h"

using engine::Log;

namespace {

// An empty `shown` accepts every candidate, and a place exactly `minDistance` away still passes,
// because only a smaller distance is refused.
template <class Place>
bool SpreadOut(const Place& candidate, const std::vector<std::shared_ptr<Place>>& shown, float minDistance) {
  for (const auto& place : shown)
    if (engine::Vector3::Distance(candidate.vector, place->vector) < minDistance) return false;
  return true;
}

// The answer's place, then places drawn at random from `pool` that keep
// their distance from all chosen before, until `maxPlaces` or the pool runs out.
template <class Place>
void ChooseSpreadOut(std::vector<std::shared_ptr<Place>>& chosen, std::vector<std::shared_ptr<Place>> pool,
                     int maxPlaces, float minDistance) {
  engine::Random::InitState(engine::WallClock::MillisecondOfNow());
  // Each pass removes one entry from the pool, so the loop ends even when nothing more fits. With
  // `maxPlaces` 5 and a pool of 3, the answer and at most three others are chosen.
  while (static_cast<int>(chosen.size()) < maxPlaces && !pool.empty()) {
    const int index = engine::Random::Range(0, static_cast<int>(pool.size()));
    if (SpreadOut(*pool[static_cast<size_t>(index)], chosen, minDistance))
      chosen.push_back(pool[static_cast<size_t>(index)]);
    // A refused place goes too: `chosen` only grows, so it could never fit later. `pool` is a
    // copy, which leaves the catalogue's own list whole.
    pool.erase(pool.begin() + index);
  }
}

template <class List, class Place>
void WriteMarkers(engine::GameObject* layer, const std::string& tagWord, const std::string& fileName,
                  std::vector<std::shared_ptr<Place>> List::*member) {
  List list;
  for (engine::GameObject* marker : quiz::PlacesOf(layer, tagWord))
    (list.*member).push_back(std::make_shared<Place>(marker->name(), marker->transform().localPosition()));
  const std::filesystem::path path = engine::Application::persistentDataPath() / fileName;
  // Opening truncates the file, so an earlier export is lost even if the writing then fails.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << ContentJson::Write(list);
  if (!out) Log::Error("Could not write " + path.string());
}

}  // namespace

QuizLabels::QuizLabels(QuizHost& host) : mHost(host) {}

// Defined here because the header only forward-declares the catalogue classes, and unique_ptr
// needs the complete types to delete them.
QuizLabels::~QuizLabels() = default;

// Pointers taken earlier from indianCities() or indianMountains() dangle after this; places
// already in the two lists live on through their shared_ptr.
void QuizLabels::ReloadCatalogues() {
  mIndianCities = std::make_unique<IndiaCities>();
  mIndianMountains = std::make_unique<Mountains>();
}

// The states layer is left out and keeps its current visibility.
void QuizLabels::HideAllMapLabels() {
  for (engine::GameObject* layer : {mRivers, mNationalParks, mCities, mMountains})
    if (layer) layer->SetActive(false);
}

bool QuizLabels::isSpreadOut(const City& cityToTest, const std::vector<std::shared_ptr<City>>& cities) {
  return SpreadOut(cityToTest, cities, kMinLabelDistance);
}

bool QuizLabels::isSpreadOut(const Mountain& mountainToTest, const std::vector<std::shared_ptr<Mountain>>& mountains) {
  return SpreadOut(mountainToTest, mountains, kMinLabelDistance);
}

void QuizLabels::ShowCities(const std::string& AnswerCityName, int maxCities) {
  Log::Info("ShowCities");
  // Cleared before the early returns, so an unknown answer leaves an empty list rather than the
  // previous question's cities.
  mListCitiesToShow.clear();
  if (!mIndianCities) return;
  std::shared_ptr<City> answer = mIndianCities->getCity(AnswerCityName);
  if (!answer) return;  // the catalogue logged it; the markers stay as they were
  // Being first, the answer is never refused for distance and gets the first marker, even if the
  // layer has fewer markers than places.
  mListCitiesToShow.push_back(answer);

  std::vector<std::shared_ptr<City>> pool = mIndianCities->getAllCities();
  for (auto it = pool.begin(); it != pool.end(); ++it) {
    if ((*it)->Name != AnswerCityName) continue;
    pool.erase(it);
    // The erase invalidates `it`, so the loop must stop here.
    break;
  }
  ChooseSpreadOut(mListCitiesToShow, std::move(pool), maxCities, kMinLabelDistance);
  PlaceMarkers(mCities, "City", mListCitiesToShow);
}

void QuizLabels::ShowMountains(const std::string& answerMountainName, int maxMountains) {
  Log::Info("Showmountains");
  mListMountainsToShow.clear();
  if (!mIndianMountains) return;
  std::shared_ptr<Mountain> answer = mIndianMountains->getMountain(answerMountainName);
  if (!answer) return;
  mListMountainsToShow.push_back(answer);
  // The answer stays in the pool: at distance 0 from itself it is never drawn twice.
  ChooseSpreadOut(mListMountainsToShow, mIndianMountains->getAllMountains(), maxMountains, kMinLabelDistance);
  PlaceMarkers(mMountains, "Peak", mListMountainsToShow);
}

template <class Place>
void QuizLabels::PlaceMarkers(engine::GameObject* layer, const std::string& tagWord,
                              const std::vector<std::shared_ptr<Place>>& places) {
  const bool hindi = LocalizedText::IsHindiShown();
  // Hidden markers count too: a marker left over by a question with fewer places is used again.
  size_t k = 0;
  for (engine::GameObject* marker : quiz::PlacesOf(layer, tagWord, true)) {
    // With five markers and three places, the last two markers are hidden; with three markers and
    // five places, the last two places go unshown.
    if (k >= places.size()) {
      marker->SetActive(false);
      continue;
    }
    const Place& place = *places[k++];
    marker->transform().SetLocalPosition(place.vector);
    // The object keeps the unconverted name even in Hindi, and the exports read it from there;
    // only the label text is converted for the font.
    marker->SetName(place.Name);
    if (engine::Text* text = quiz::LabelOf(*marker)) {
      text->SetText(hindi ? UnicodeToKrutidev::UnicodeToKrutiDev(place.Name) : place.Name);
      mHost.UseFontForText(text, hindi);
    }
    marker->SetActive(true);
  }
}

// Only the label text changes. The object names serve as translation keys and stay untouched, so
// the language can be switched repeatedly.
void QuizLabels::updateObjectNamesForLocale() {
  const bool hindi = LocalizedText::IsHindiShown();
  const std::pair<engine::GameObject*, const char*> layers[] = {
      {mStates, "State"}, {mRivers, "River"}, {mNationalParks, "National Park"}};
  for (const auto& [layer, tagWord] : layers) {
    // Hidden layers too, so that a layer shown later is already in the new language.
    for (engine::GameObject* place : quiz::PlacesOf(layer, tagWord, true)) {
      engine::Text* text = quiz::LabelOf(*place);
      if (!text) continue;
      text->SetText(mHost.getLocaleSpecificTranslation(place->name()));
      mHost.UseFontForText(text, hindi);
    }
  }
  // City and peak markers are not relabelled here; PlaceMarkers writes their text again at the
  // next such question.
  if (mIndianCities) mIndianCities->languageChanged();
  if (mIndianMountains) mIndianMountains->languageChanged();
}

// Saves what the markers hold now, so after a city question that includes the names and positions
// PlaceMarkers gave them.
void QuizLabels::saveCities() {
  WriteMarkers<CitiesList, City>(mCities, "City", "SavedCities.json", &CitiesList::mCitiesList);
}

void QuizLabels::saveMountains() {
  WriteMarkers<MountainsList, Mountain>(mMountains, "Peak", "SavedMountains.json", &MountainsList::mMountainsList);
}
