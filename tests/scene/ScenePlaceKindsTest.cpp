// The table of place kinds against the real scene and the packaged map: each
// kind's layer, tag, physics layer and marker pool are what the scene builds,
// and the table's rules pick exactly that kind's places.

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "content/PlaceKinds.h"
#include "engine/AtomicFile.h"
#include "engine/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayerNames.h"
#include "quiz/PlacePicker.h"
#include "shell/GameController.h"

namespace {

// Every place object of a layer: the objects with a collider (markers and
// regions alike), hidden ones included.
std::vector<engine::GameObject*> PlacesIn(engine::GameObject& layer) {
  std::vector<engine::GameObject*> places;
  for (engine::Collider2D* collider : layer.GetComponentsInChildren<engine::Collider2D>(true))
    places.push_back(&collider->gameObject());
  return places;
}

TEST_F(SceneTest, EachPlaceKindIsTheLayerTheSceneBuilds) {
  for (const PlaceKind& kind : PlaceKinds::All()) {
    SCOPED_TRACE(kind.layerObject);
    engine::GameObject& layer = Get(std::string("Map/") + kind.layerObject);
    // Between questions only the states are shown.
    EXPECT_EQ(layer.activeSelf(), kind.alwaysShown);
    const std::vector<engine::GameObject*> places = PlacesIn(layer);
    ASSERT_FALSE(places.empty());
    if (kind.hasMarkers()) {
      EXPECT_EQ(static_cast<int>(places.size()), kind.markers.maxShown);
    }
    for (const engine::GameObject* place : places) {
      SCOPED_TRACE(place->name());
      EXPECT_TRUE(kind.Tags(place->tag())) << place->tag();
      EXPECT_EQ(place->layer(), kind.physicsLayer);
      EXPECT_EQ(PlaceKinds::ForTag(place->tag()), &kind);
    }
  }
}

TEST_F(SceneTest, APlaceIsPickedOnlyForItsOwnKindsQuestions) {
  const QuestionLabel labels[] = {QuestionLabel::NONE,         QuestionLabel::NATIONAL_PARKS, QuestionLabel::STATE_NAMES,
                                  QuestionLabel::CAPITAL_NAMES, QuestionLabel::RIVER_NAMES,    QuestionLabel::CITY_NAMES,
                                  QuestionLabel::MOUNTAIN_NAMES};
  for (const PlaceKind& kind : PlaceKinds::All())
    for (const engine::GameObject* place : PlacesIn(Get(std::string("Map/") + kind.layerObject)))
      for (QuestionLabel label : labels) {
        SCOPED_TRACE(place->name() + " label " + std::to_string(static_cast<int>(label)));
        const bool own = label == kind.label;
        EXPECT_EQ(PlaceKinds::IsSelectable(place->tag(), label), own);
        EXPECT_EQ(PlaceKinds::QualifiesForDrag(place->tag(), place->name(), label), own);
      }
}

TEST_F(SceneTest, TheMapDataNamesEachKindAsTheTableDoes) {
  // The marker pools the scene builds its markers from.
  std::set<std::string> pools;
  for (const MapMarkerPool& pool : map.markerPools) {
    const PlaceKind* kind = PlaceKinds::ForTag(pool.tag);
    ASSERT_NE(kind, nullptr) << pool.tag;
    ASSERT_TRUE(kind->hasMarkers()) << pool.tag;
    EXPECT_EQ(pool.layer, kind->layerObject);
    EXPECT_EQ(pool.catalogue, kind->markers.catalogue);
    EXPECT_EQ(static_cast<int>(pool.markers.size()), kind->markers.maxShown);
    pools.insert(pool.layer);
  }
  // map.json's list of layers: each kind's layer, tag and file.
  const auto text = engine::AtomicFile::Read(engine::Resources::AssetRoot() / "map" / "map.json");
  ASSERT_TRUE(text.has_value());
  const nlohmann::json layers = nlohmann::json::parse(*text).at("layers");
  ASSERT_EQ(layers.size(), PlaceKinds::All().size());
  for (const PlaceKind& kind : PlaceKinds::All()) {
    SCOPED_TRACE(kind.layerObject);
    const auto layer = std::find_if(layers.begin(), layers.end(),
                                    [&](const nlohmann::json& l) { return l.at("name") == kind.layerObject; });
    ASSERT_NE(layer, layers.end());
    EXPECT_EQ(layer->at("tag").get<std::string>(), kind.tagWord);
    EXPECT_EQ(layer->at("file").get<std::string>(), kind.hasMarkers() ? kind.markers.catalogue : kind.mapFile);
    EXPECT_EQ(pools.count(kind.layerObject) == 1, kind.hasMarkers());
    if (!kind.hasMarkers()) {
      const auto file = engine::AtomicFile::Read(engine::Resources::AssetRoot() / "map" / kind.mapFile);
      ASSERT_TRUE(file.has_value());
      EXPECT_FALSE(nlohmann::json::parse(*file).at(kind.mapMember).empty());
    }
  }
  // The physics layers the scene names are the kinds' own.
  const auto& names = engine.System<engine::PhysicsLayerNames>();
  EXPECT_EQ(names.NameToLayer("States"), PlaceKinds::Of(QuestionLabel::NONE).physicsLayer);
  EXPECT_EQ(names.NameToLayer("Rivers"), PlaceKinds::Of(QuestionLabel::RIVER_NAMES).physicsLayer);
  EXPECT_EQ(names.NameToLayer("NationalParks"), PlaceKinds::Of(QuestionLabel::NATIONAL_PARKS).physicsLayer);
  EXPECT_EQ(names.NameToLayer("Markers"), PlaceKinds::Of(QuestionLabel::CITY_NAMES).physicsLayer);
}

// The controller still spells some of the table's facts itself: they must
// say what the table says.
TEST_F(SceneTest, TheControllerPicksAndShowsAsTheTableSays) {
  const QuestionLabel labels[] = {QuestionLabel::NONE,         QuestionLabel::NATIONAL_PARKS, QuestionLabel::STATE_NAMES,
                                  QuestionLabel::CAPITAL_NAMES, QuestionLabel::RIVER_NAMES,    QuestionLabel::CITY_NAMES,
                                  QuestionLabel::MOUNTAIN_NAMES};
  for (const PlaceKind& kind : PlaceKinds::All())
    for (const engine::GameObject* place : PlacesIn(Get(std::string("Map/") + kind.layerObject)))
      for (QuestionLabel label : labels)
        EXPECT_EQ(GameController::IsSelectableForLabel(place->tag(), label), PlaceKinds::IsSelectable(place->tag(), label))
            << place->name() << " label " << static_cast<int>(label);
  EXPECT_EQ(GameController::MAX_CITIES_TO_SHOW, PlaceKinds::MaxShown(QuestionLabel::CITY_NAMES));
  EXPECT_EQ(GameController::MAX_MOUNTAINS_TO_SHOW, PlaceKinds::MaxShown(QuestionLabel::MOUNTAIN_NAMES));
  for (const PlaceKind& kind : PlaceKinds::All())
    if (kind.hasMarkers()) {
      EXPECT_FLOAT_EQ(GameController::kMinLabelDistance, kind.markers.minDistance) << kind.word;
    }
}

// A finger on a place of each kind picks a place of that kind for a question
// of its label, and nothing of it for another label.
TEST_F(SceneTest, AFingerOnAPlacePicksOnlyForItsKindsLabel) {
  // The layers a question would show, all at once.
  for (const PlaceKind& kind : PlaceKinds::All()) Get(std::string("Map/") + kind.layerObject).SetActive(true);
  engine.RunFrame();
  std::vector<std::pair<QuestionLabel, engine::Vector2>> fingers;
  fingers.emplace_back(QuestionLabel::NONE, map.regions.front().labelAnchor);
  fingers.emplace_back(QuestionLabel::RIVER_NAMES, (map.rivers.front().course[0] + map.rivers.front().course[1]) / 2);
  fingers.emplace_back(QuestionLabel::NATIONAL_PARKS,
                       engine::Vector2(Get("Map/mNationalParks").GetChild(0)->transform().position()));
  for (const MapMarkerPool& pool : map.markerPools)
    fingers.emplace_back(PlaceKinds::ForTag(pool.tag)->label, pool.markers.front().position);
  ASSERT_EQ(fingers.size(), PlaceKinds::All().size());
  for (const auto& [label, at] : fingers) {
    SCOPED_TRACE(PlaceKinds::ForLabel(label)->word);
    const engine::RaycastHit2D picked = quiz::PlaceUnderFinger(at, label);
    ASSERT_TRUE(picked);
    EXPECT_EQ(PlaceKinds::ForTag(picked.collider->gameObject().tag()), PlaceKinds::ForLabel(label));
    for (const PlaceKind& other : PlaceKinds::All()) {
      if (other.label == label) continue;
      const engine::RaycastHit2D hit = quiz::PlaceUnderFinger(at, other.label);
      if (hit) {
        EXPECT_EQ(PlaceKinds::ForTag(hit.collider->gameObject().tag()), &other);
      }
    }
    EXPECT_FALSE(quiz::PlaceUnderFinger(at, QuestionLabel::STATE_NAMES));
  }
}

}  // namespace
