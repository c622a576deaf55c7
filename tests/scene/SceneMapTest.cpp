// The map in the game scene: every place of the packaged map is an object
// the quiz and the puzzle can touch, name and highlight, and the camera's
// default view shows the whole country.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "SceneFixture.h"
#include "app/scene/MapBuilder.h"
#include "app/scene/MapColouring.h"
#include "app/scene/SceneLayers.h"
#include "camera/PanAndZoomDetailed.h"
#include "engine/Localization.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayerNames.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "quiz/MapLabel.h"

namespace {

engine::ContactFilter2D OnlyLayer(const char* name) {
  engine::ContactFilter2D filter;
  filter.SetLayerMask(engine::LayerMask::GetMask(name));
  return filter;
}

std::string FirstText(const engine::GameObject& place) {
  const auto* text = place.GetComponentInChildren<engine::Text>(true);
  return text ? text->text() : "<no text>";
}

std::string LayerName(engine::Engine& engine, const engine::GameObject& object) {
  return engine.System<engine::PhysicsLayerNames>().LayerToName(object.layer());
}

TEST_F(SceneTest, SortingAndPhysicsLayersAreTheGames) {
  EXPECT_EQ(engine.System<engine::SortingLayers>().names(), app::SortingLayerOrder());
  const auto& layers = engine.System<engine::SortingLayers>();
  EXPECT_LT(layers.IndexOf("States"), layers.IndexOf("Highlighted"));
  EXPECT_LT(layers.IndexOf("Highlighted"), layers.IndexOf("Puzzle_Pieces"));
  const auto& names = engine.System<engine::PhysicsLayerNames>();
  EXPECT_EQ(names.NameToLayer("States"), 8);        // the controller's layerStates
  EXPECT_EQ(names.NameToLayer("Highlighted"), 13);  // and layerHighlighted
  EXPECT_GE(names.NameToLayer("Puzzle_Pieces"), 0);
}

TEST_F(SceneTest, EveryStateRegionIsATouchableNamedState) {
  engine::GameObject& states = Get("Map/mStates");
  ASSERT_EQ(states.childCount(), static_cast<int>(map.regions.size()));
  const engine::ContactFilter2D statesOnly = OnlyLayer("States");
  for (const MapRegion& region : map.regions) {
    engine::GameObject* place = states.FindChild(region.name);
    ASSERT_NE(place, nullptr) << region.name;
    EXPECT_EQ(place->tag(), "State") << region.name;
    EXPECT_EQ(LayerName(engine, *place), "States") << region.name;
    EXPECT_EQ(engine::Vector2(place->transform().position()), region.pivot) << region.name;
    const auto* renderer = place->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr) << region.name;
    EXPECT_EQ(renderer->sortingLayerName(), "States") << region.name;
    ASSERT_NE(renderer->sprite(), nullptr) << region.name;
    EXPECT_TRUE(renderer->sprite()->isMesh()) << region.name;
    // The puzzle's drop test and the quiz's touch both find it at its label.
    const engine::Collider2D* hit = engine::Physics2D::OverlapPoint(region.labelAnchor, statesOnly);
    ASSERT_NE(hit, nullptr) << region.name;
    EXPECT_EQ(&hit->gameObject(), place) << region.name;
    EXPECT_EQ(FirstText(*place), engine::Localization::Shared().Translate(region.name)) << region.name;
  }
}

TEST_F(SceneTest, EveryPuzzlePieceCoversItsStateWhenMovedToIt) {
  engine::GameObject& pieces = Get("Map/PuzzlePieces");
  const engine::ContactFilter2D piecesOnly = OnlyLayer("Puzzle_Pieces");
  ASSERT_EQ(map.pieces.size(), 30u);
  for (const MapPuzzlePiece& piece : map.pieces) {
    engine::GameObject* object = pieces.FindChild(piece.name);
    ASSERT_NE(object, nullptr) << piece.name;
    EXPECT_EQ(LayerName(engine, *object), "Puzzle_Pieces") << piece.name;
    EXPECT_EQ(object->GetComponent<engine::SpriteRenderer>()->sortingLayerName(), "Puzzle_Pieces");
    // Hidden off the map until the puzzle offers it.
    EXPECT_EQ(engine::Vector2(object->transform().position()), (engine::Vector2{800, 0})) << piece.name;
    const MapRegion* region = map.FindRegion(piece.name);
    ASSERT_NE(region, nullptr) << piece.name;
    EXPECT_NE(Get("Map/mStates").FindChild(piece.name), nullptr) << piece.name;
    object->transform().SetPosition(Get("Map/mStates").FindChild(piece.name)->transform().position());
    const engine::Collider2D* hit = engine::Physics2D::OverlapPoint(region->labelAnchor, piecesOnly);
    ASSERT_NE(hit, nullptr) << piece.name;
    EXPECT_EQ(&hit->gameObject(), object) << piece.name;
  }
}

TEST_F(SceneTest, AnOfferedPieceWaitsOnTheVisibleMap) {
  // The pieces and the circle wait at (40, 65) relative to their parent.
  engine::GameObject& pieces = Get("Map/PuzzlePieces");
  const engine::Vector2 waiting = pieces.transform().TransformPoint({40, 65, 0});
  const engine::Rect view = engine::Camera::main()->visibleWorldRect();
  EXPECT_TRUE(view.Contains(waiting)) << waiting.x << "," << waiting.y;
  EXPECT_EQ(Get("Map/PuzzlePieces/CircleHighlighter").parent(), &pieces);
  // Open sea: no state lies under the waiting point.
  EXPECT_EQ(engine::Physics2D::OverlapPoint(waiting, OnlyLayer("States")), nullptr);
}

// Rivers, parks and markers wait hidden; shown, each is touchable where it is drawn.
TEST_F(SceneTest, EveryRiverParkAndMarkerIsTouchableWhereItIsDrawn) {
  for (const char* layer : {"Map/mRivers", "Map/mNationalParks", "Map/mCities", "Map/mMountains"})
    Get(layer).SetActive(true);
  const auto expectTouchable = [&](const std::string& layer, const std::string& name, const char* tag,
                                   engine::Vector2 point) {
    engine::GameObject* place = Get(layer).FindChild(name);
    ASSERT_NE(place, nullptr) << name;
    EXPECT_EQ(place->tag(), tag) << name;
    EXPECT_NE(place->GetComponent<engine::SpriteRenderer>(), nullptr) << name;
    const std::vector<engine::Collider2D*> hits = engine::Physics2D::OverlapPointAll(point);
    EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [&](auto* c) { return &c->gameObject() == place; })) << name;
    EXPECT_EQ(FirstText(*place), engine::Localization::Shared().Translate(name)) << name;
  };
  ASSERT_EQ(Get("Map/mRivers").childCount(), static_cast<int>(map.rivers.size()));
  for (const MapRiver& river : map.rivers) {
    EXPECT_NE(river.name.find("River"), std::string::npos);
    expectTouchable("Map/mRivers", river.name, "River", (river.course[0] + river.course[1]) / 2);
  }
  ASSERT_EQ(Get("Map/mNationalParks").childCount(), static_cast<int>(map.parks.size()));
  // A park is drawn where its object is: parks that would crowd each other
  // are drawn a little apart from their map positions.
  for (const MapNationalPark& park : map.parks) {
    const engine::GameObject* drawn = Get("Map/mNationalParks").FindChild(park.name);
    ASSERT_NE(drawn, nullptr) << park.name;
    expectTouchable("Map/mNationalParks", park.name, "National Park", engine::Vector2(drawn->transform().position()));
  }
  ASSERT_EQ(map.markerPools.size(), 2u);
  for (const MapMarkerPool& pool : map.markerPools) {
    const std::string layer = pool.tag == "Peak" ? "Map/mMountains" : "Map/mCities";
    ASSERT_EQ(pool.markers.size(), 10u) << layer;
    EXPECT_EQ(Get(layer).childCount(), 10) << layer;
    for (const MapMarker& marker : pool.markers) expectTouchable(layer, marker.name, pool.tag.c_str(), marker.position);
  }
}

TEST_F(SceneTest, CameraDefaultViewShowsTheWholeMapPicture) {
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject().name(), "Main Camera");
  // The pan-and-zoom camera starts at its default view, the one every
  // question glides back to: the whole map picture, between the game
  // screen's question card and answer box.
  const auto* panAndZoom = camera->gameObject().GetComponent<PanAndZoomDetailed>();
  ASSERT_NE(panAndZoom, nullptr);
  const engine::Rect background = Get("Map/Background").GetComponent<engine::SpriteRenderer>()->bounds();
  EXPECT_EQ(background, map.background);
  EXPECT_NEAR(background.height / 2, 22.40063f, 0.001f);  // the picture is written to 4 decimals
  EXPECT_FLOAT_EQ(camera->orthographicSize(), panAndZoom->defaultOrthoSize());
  EXPECT_EQ(camera->transform().position(), panAndZoom->defaultCamPosition());
  const engine::Rect card = Get("Canvas/GameUIPanel/QuestionPanel").GetComponent<engine::RectTransform>()->screenRect();
  const engine::Rect box =
      Get("Canvas/GameUIPanel/TopAnswerParchment").GetComponent<engine::RectTransform>()->screenRect();
  const engine::Vector3 low = camera->WorldToScreenPoint({background.xMin(), background.yMin(), 0});
  const engine::Vector3 high = camera->WorldToScreenPoint({background.xMax(), background.yMax(), 0});
  EXPECT_GE(low.x, -0.5f);
  EXPECT_LE(high.x, 1080.5f);
  EXPECT_GE(low.y, box.yMax() - 0.5f);
  EXPECT_LE(high.y, card.yMin() + 0.5f);
  // As large as the room allows: the picture spans the screen's width or
  // the height between the card and the box.
  const bool spansWidth = std::abs((high.x - low.x) - 1080) < 0.5f;
  const bool spansHeight = std::abs((high.y - low.y) - (card.yMin() - box.yMax())) < 0.5f;
  EXPECT_TRUE(spansWidth || spansHeight) << high.x - low.x << " x " << high.y - low.y;
  EXPECT_TRUE(camera->visibleWorldRect().Contains(map.FindRegion("Ladakh")->labelAnchor));
}

TEST_F(SceneTest, NeighbouringStatesNeverShareAColour) {
  const std::vector<engine::Color> fills = app::StateFillColours(map);
  const auto neighbours = app::NeighbouringRegions(map.regions);
  ASSERT_FALSE(neighbours.empty());
  for (const auto& [a, b] : neighbours)
    EXPECT_NE(fills[static_cast<size_t>(a)], fills[static_cast<size_t>(b)])
        << map.regions[static_cast<size_t>(a)].name << " / " << map.regions[static_cast<size_t>(b)].name;
  const auto index = [&](const char* name) { return static_cast<int>(map.FindRegion(name) - map.regions.data()); };
  const std::set<std::pair<int, int>> pairs(neighbours.begin(), neighbours.end());
  const auto touching = [&](const char* x, const char* y) {
    const int a = index(x), b = index(y);
    return pairs.count({std::min(a, b), std::max(a, b)}) > 0;
  };
  EXPECT_TRUE(touching("Kerala", "Tamil Nadu"));
  EXPECT_TRUE(touching("Uttar Pradesh", "Bihar"));
  EXPECT_FALSE(touching("Kerala", "Assam"));
  EXPECT_FALSE(touching("Gujarat", "West Bengal"));
}

// Names are drawn over their places in screen space; a small state's name
// waits until the view is close enough to carry it.
TEST_F(SceneTest, MapLabelsFollowTheirPlacesAndWaitForRoom) {
  const MapRegion& delhi = *map.FindRegion("Delhi");
  const MapRegion& rajasthan = *map.FindRegion("Rajasthan");
  const auto labelOf = [&](const MapRegion& region) -> engine::Text& {
    return *Get("Map/mStates/" + region.name + "/Label/Text").GetComponent<engine::Text>();
  };
  engine::Camera& camera = *engine::Camera::main();
  const auto expectOverAnchor = [&](const MapRegion& region) {
    engine::Text& text = labelOf(region);
    const float scale = text.gameObject().parent()->GetComponent<engine::Canvas>()->scaleFactor();
    // The label point: on the widest stretch of the state near its anchor.
    const engine::Vector3 point = text.gameObject().parent()->transform().position();
    EXPECT_NEAR(point.y, region.labelAnchor.y, 1.01f) << region.name;
    const engine::Vector3 screen = camera.WorldToScreenPoint(point);
    const engine::Vector2 placed = text.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition() * scale;
    EXPECT_NEAR(placed.x, screen.x, 0.5f) << region.name;
    EXPECT_NEAR(placed.y, screen.y, 0.5f) << region.name;
  };
  expectOverAnchor(rajasthan);
  EXPECT_TRUE(labelOf(rajasthan).enabled());
  EXPECT_FALSE(labelOf(delhi).enabled());

  camera.SetOrthographicSize(5);
  camera.transform().SetPosition({delhi.labelAnchor.x, delhi.labelAnchor.y, -10});
  engine.RunFrame();
  expectOverAnchor(delhi);
  expectOverAnchor(rajasthan);
  EXPECT_TRUE(labelOf(delhi).enabled());
  EXPECT_TRUE(labelOf(rajasthan).enabled());
}

// Labels, the game screen and the puzzle screen leave the map playable;
// buttons and cards do not.
TEST_F(SceneTest, OnlyControlsAndCardsCatchPointersOverTheMap) {
  engine::EventSystem& events = engine.System<engine::EventSystem>();
  const engine::Vector2 centre{540, 960};
  EXPECT_TRUE(events.IsPointerOverUI(centre));  // the sign-in screen's veil
  Get("Canvas/SigninPanel").GetComponent<engine::RectTransform>()->SetAnchoredPosition({-800, 0});
  for (const char* screen : {"Canvas/GameUIPanel", "Canvas/PuzzlePanel"}) {
    engine::RectTransform& rect = *Get(screen).GetComponent<engine::RectTransform>();
    rect.SetAnchoredPosition({0, 0});
    EXPECT_FALSE(events.IsPointerOverUI(centre)) << screen;
    rect.SetAnchoredPosition({-800, 0});
  }
  Get("Canvas/GameUIPanel").GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
  const engine::Rect hint = Get("Canvas/GameUIPanel/HintButton").GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_TRUE(events.IsPointerOverUI(hint.center()));
}

}  // namespace
