// The map's place labels on the real scene: the markers of a city or peak
// question (the answer first, every two shown places at least 1.5 units
// apart, markers beyond the chosen places hidden), the optional layers
// hidden between questions, the relabelling for Hindi, and the marker
// exports.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/City.h"
#include "content/Mountain.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "quiz/MapPlaces.h"
#include "quiz/hints/HelpsFixture.h"
#include "shell/UnicodeToKrutidev.h"

namespace {

// Plays a round on the real scene, makes the controller choose and label places, then compares the
// markers in the hierarchy with the list the controller kept. Each scene test starts its round
// first, because the layers, the current question and the chosen lists are read from that running
// game. Live marker objects are looked up anew for each check, while value copies of them serve
// the before-and-after comparisons. The spacing rule is also tested alone on hand-made places, and
// the exports are checked by parsing the written JSON back.
struct Marker {
  std::string name;
  std::string label;
  engine::Vector3 position;
  bool shown;
};

}  // namespace

class MapLabelsTest : public HelpsTest {
 protected:
  std::vector<engine::GameObject*> Markers(const std::string& layer, const std::string& tag) const {
    // The last argument keeps hidden markers in the result; the count of ten and the checks on
    // unused markers depend on that.
    return quiz::PlacesOf(Layer(layer), tag, true);
  }
  // Copies the values out of the scene objects, so a snapshot taken before a change still holds
  // the old texts and positions after the same markers are relabelled.
  std::vector<Marker> Snapshot(const std::string& layer, const std::string& tag) const {
    std::vector<Marker> all;
    for (engine::GameObject* m : Markers(layer, tag))
      all.push_back({m->name(), quiz::LabelOf(*m)->text(), m->transform().localPosition(), m->activeSelf()});
    return all;
  }
  // Checks the shown markers against the list the controller chose.
  template <class Place>
  void ExpectMarkersShow(const std::string& layer, const std::string& tag,
                         const std::vector<std::shared_ptr<Place>>& chosen, const std::string& answer) {
    // Guards the chosen[0] read below. An ASSERT here leaves only this helper, so the calling test
    // carries on after a failure.
    ASSERT_FALSE(chosen.empty());
    EXPECT_LE(chosen.size(), 10u);
    EXPECT_NE(chosen[0]->Name.find(answer), std::string::npos) << "the answer comes first";
    const std::vector<engine::GameObject*> markers = Markers(layer, tag);
    ASSERT_EQ(markers.size(), 10u) << "the layer holds as many markers as a question shows";
    std::set<std::string> names;
    for (size_t k = 0; k < markers.size(); ++k) {
      SCOPED_TRACE("marker " + std::to_string(k));
      // With 3 places chosen, markers 0 to 2 are compared and markers 3 to 9 must be switched off;
      // the continue also keeps chosen[k] within range.
      if (k >= chosen.size()) {
        EXPECT_FALSE(markers[k]->activeSelf()) << "a marker beyond the chosen places is hidden";
        continue;
      }
      // Stricter than the marker's own flag: the layer above it must be switched on too, otherwise
      // the player would see nothing.
      EXPECT_TRUE(markers[k]->activeInHierarchy());
      EXPECT_EQ(markers[k]->name(), chosen[k]->Name);
      EXPECT_EQ(markers[k]->transform().localPosition(), chosen[k]->vector);
      // Only the label's text is converted to the display font's codes; the marker object itself
      // keeps the unconverted name, as the check on name() shows.
      const std::string expected = IsHindi() ? UnicodeToKrutidev::UnicodeToKrutiDev(chosen[k]->Name) : chosen[k]->Name;
      EXPECT_EQ(quiz::LabelOf(*markers[k])->text(), expected);
      EXPECT_TRUE(names.insert(chosen[k]->Name).second) << "no place twice";
      // Compares each place with the earlier ones only, so every pair is measured once: 45
      // distances for ten places.
      for (size_t j = 0; j < k; ++j)
        EXPECT_GE(engine::Vector3::Distance(chosen[k]->vector, chosen[j]->vector), GameController::kMinLabelDistance);
    }
  }
};

TEST_F(MapLabelsTest, ACityQuestionLabelsTheAnswerOnTheFirstMarkerAndSpreadsTheOthersOut) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::CITY_NAMES));
  EXPECT_TRUE(IsActive("Map/mCities"));
  EXPECT_FALSE(IsActive("Map/mMountains"));
  EXPECT_TRUE(IsActive("Map/mStates"));
  // Each question draws anew; the rules hold every time.
  for (int ask = 0; ask < 5; ++ask) {
    SCOPED_TRACE("ask " + std::to_string(ask));
    // The first pass checks the question the round opened with; the four later passes draw the
    // places again for the same check.
    if (ask > 0) Hub().ShowQuestion();
    ExpectMarkersShow("mCities", "City", Hub().mListCitiesToShow, Current().mAnswer.mAnswerText);
  }
  // The answer's marker is the place the player can hold to answer.
  AnswerRight();
}

TEST_F(MapLabelsTest, APeakQuestionNeverShowsTheAnswerTwice) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::MOUNTAIN_NAMES));
  EXPECT_TRUE(IsActive("Map/mMountains"));
  ExpectMarkersShow("mMountains", "Peak", Hub().mListMountainsToShow, Current().mAnswer.mAnswerText);
}

TEST_F(MapLabelsTest, MarkersBeyondFewerChosenPlacesAreHiddenAndComeBackLater) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::CITY_NAMES));
  const std::string answer = Current().mAnswer.mAnswerText;
  // Asks for three places, which must hide seven of the ten markers; the later call for ten has to
  // switch those seven back on.
  Hub().ShowCities(answer, 3);
  ASSERT_EQ(Hub().mListCitiesToShow.size(), 3u);
  ExpectMarkersShow("mCities", "City", Hub().mListCitiesToShow, answer);
  Hub().ShowCities(answer, 10);
  ExpectMarkersShow("mCities", "City", Hub().mListCitiesToShow, answer);
  // The helper accepts any list of one to ten places, so the full count needs its own check.
  EXPECT_EQ(Hub().mListCitiesToShow.size(), 10u);
}

TEST_F(MapLabelsTest, AnAnswerMissingFromTheCatalogueLeavesTheMarkersAsTheyWere) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::CITY_NAMES));
  const std::vector<Marker> before = Snapshot("mCities", "City");
  Hub().ShowCities("Atlantis", 10);
  EXPECT_TRUE(log.Contains("getCity didn't find:Atlantis"));
  // After a failed lookup the chosen list is empty while the markers still show the previous
  // places, so the two no longer correspond.
  EXPECT_TRUE(Hub().mListCitiesToShow.empty());
  const std::vector<Marker> after = Snapshot("mCities", "City");
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k) {
    EXPECT_EQ(after[k].name, before[k].name);
    EXPECT_EQ(after[k].label, before[k].label);
    EXPECT_EQ(after[k].position, before[k].position);
    EXPECT_EQ(after[k].shown, before[k].shown);
  }
}

TEST_F(MapLabelsTest, HidingTheLabelsKeepsOnlyTheStates) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::CITY_NAMES));
  // A city question leaves some of these layers hidden already; switching all four on makes sure
  // the call below is what hides them.
  for (const char* layer : {"mRivers", "mNationalParks", "mCities", "mMountains"}) Layer(layer)->SetActive(true);
  Hub().HideAllMapLabels();
  EXPECT_TRUE(IsActive("Map/mStates"));
  for (const char* layer : {"mRivers", "mNationalParks", "mCities", "mMountains"})
    EXPECT_FALSE(IsActive(std::string("Map/") + layer)) << layer;
}

TEST_F(MapLabelsTest, SwitchingToHindiRenamesStatesRiversAndParksAtOnceAndMarkersWithTheNextQuestion) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::CITY_NAMES));
  const std::vector<Marker> markersBefore = Snapshot("mCities", "City");

  ASSERT_TRUE(engine::Localization::Shared().SetLanguage(engine::Localization::kHindi));
  Hub().updateObjectNamesForLocale();
  int renamed = 0;
  for (const auto& [layer, tag] :
       {std::pair{"mStates", "State"}, {"mRivers", "River"}, {"mNationalParks", "National Park"}}) {
    const std::vector<engine::GameObject*> places = quiz::PlacesOf(Layer(layer), tag, true);
    ASSERT_FALSE(places.empty()) << layer;
    for (engine::GameObject* place : places) {
      SCOPED_TRACE(place->name());
      const engine::Text& label = *quiz::LabelOf(*place);
      // The object's name stays the English key and only the label changes, so the name can still
      // be used to look up the translation.
      EXPECT_EQ(label.text(), Hub().getLocaleSpecificTranslation(place->name()));
      EXPECT_EQ(label.fontName(), GameController::kHindiDisplayFontBold);
      renamed += label.text() != place->name() ? 1 : 0;
    }
  }
  // Without this count the loop would also pass if every translation simply returned its key.
  EXPECT_GT(renamed, 0) << "Hindi names differ from the English keys";

  // The markers wait for the next city question.
  const std::vector<Marker> markersNow = Snapshot("mCities", "City");
  // Changing the language leaves the city markers' texts alone; they change only when places are
  // chosen again.
  for (size_t k = 0; k < markersNow.size(); ++k) EXPECT_EQ(markersNow[k].label, markersBefore[k].label);
  // A Hindi city question names its answer in Hindi; the catalogue reloads in Hindi.
  const std::string answer = engine::Localization::Shared().Translate(Current().mAnswer.mAnswerText);
  // If both languages spelled the answer alike, the call below would not show that the lookup
  // works with Hindi names.
  ASSERT_NE(answer, Current().mAnswer.mAnswerText);
  Hub().ShowCities(answer, GameController::MAX_CITIES_TO_SHOW);
  ExpectMarkersShow("mCities", "City", Hub().mListCitiesToShow, answer);
  for (engine::GameObject* marker : Markers("mCities", "City")) {
    if (!marker->activeSelf()) continue;
    EXPECT_EQ(quiz::LabelOf(*marker)->fontName(), GameController::kHindiDisplayFontBold);
  }
}

TEST_F(MapLabelsTest, AHindiRoundLabelsItsCityMarkersInTheDisplayFontCodes) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::CITY_NAMES, Question::Type::NORMAL, GameController::HINDI));
  ASSERT_TRUE(IsHindi());
  // The answer is passed untranslated, unlike in the test above, because a round started in Hindi
  // already holds its answer in the form the catalogue names use.
  ExpectMarkersShow("mCities", "City", Hub().mListCitiesToShow, Current().mAnswer.mAnswerText);
  AnswerRight();
}

TEST(MapLabelsSpreadTest, APlaceIsSpreadOutWhenAtLeastOneAndAHalfUnitsFromEveryShownPlace) {
  const std::vector<std::shared_ptr<City>> shown = {std::make_shared<City>("A", engine::Vector3{0, 0, 0}),
                                                    std::make_shared<City>("B", engine::Vector3{5, 0, 0})};
  // One shown place that is too near is enough to refuse a candidate: at x = 3.6 it is 3.6 from A
  // but only 1.4 from B. The limit itself is accepted, and 1.5 has an exact float value, so
  // rounding does not blur that case.
  const struct {
    engine::Vector3 at;
    bool spreadOut;
  } cases[] = {
      {{1.0f, 0, 0}, false},    // 1.0 from A
      {{1.49f, 0, 0}, false},   // just too close
      {{1.5f, 0, 0}, true},     // exactly the distance
      {{2.5f, 0, 0}, true},     // between both, 2.5 from each
      {{3.6f, 0, 0}, false},    // 1.4 from B
      {{1.0f, 0, 1.2f}, true},  // depth counts: about 1.56 from A
      {{0, 0, 0}, false},       // a place is never spread out from itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.z));
    EXPECT_EQ(GameController::isSpreadOut(City("X", c.at), shown), c.spreadOut);
    // The same points are repeated as peaks, so both kinds of place must follow one spacing rule.
    std::vector<std::shared_ptr<Mountain>> peaks;
    for (const auto& city : shown) peaks.push_back(std::make_shared<Mountain>(city->Name, city->vector));
    EXPECT_EQ(GameController::isSpreadOut(Mountain("X", c.at), peaks), c.spreadOut);
  }
  EXPECT_TRUE(GameController::isSpreadOut(City("X", {}), {})) << "nothing shown yet";
}

TEST_F(MapLabelsTest, TheExportsWriteTheShownMarkersInHierarchyOrder) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::CITY_NAMES));
  // Leaves eight city markers hidden, so an export that also wrote hidden markers would fail the
  // size check below.
  Hub().ShowCities(Current().mAnswer.mAnswerText, 2);
  // The peaks' layer is off during a city question and has to be on for its markers to count as
  // shown.
  Layer("mMountains")->SetActive(true);
  Hub().saveCities();
  Hub().saveMountains();

  // A missing or empty file makes the parse throw, which fails the test instead of comparing
  // against nothing.
  const auto read = [](const std::string& file) {
    std::ifstream in(engine::Application::persistentDataPath() / file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  };
  const nlohmann::json cities = read("SavedCities.json");
  ASSERT_EQ(cities["mCitiesList"].size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(cities["mCitiesList"][k]["Name"], Hub().mListCitiesToShow[k]->Name);
    // Allows for the tiny rounding a float may pick up on its way through decimal text.
    EXPECT_FLOAT_EQ(cities["mCitiesList"][k]["vector"]["x"].get<float>(), Hub().mListCitiesToShow[k]->vector.x);
    EXPECT_FLOAT_EQ(cities["mCitiesList"][k]["vector"]["y"].get<float>(), Hub().mListCitiesToShow[k]->vector.y);
  }
  const nlohmann::json peaks = read("SavedMountains.json");
  const std::vector<engine::GameObject*> markers = Markers("mMountains", "Peak");
  ASSERT_EQ(peaks["mMountainsList"].size(), markers.size());
  EXPECT_EQ(peaks["mMountainsList"][0]["Name"], markers[0]->name());
}
