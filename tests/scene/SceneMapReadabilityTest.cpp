// The map reads well at every zoom: the state names shown never cover each
// other and each lies inside its own state; tiny island states show their colour.

#include <vector>

#include "SceneFixture.h"
#include "app/scene/MapMeshes.h"
#include "app/scene/UiKit.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "quiz/MapLabel.h"

namespace {

bool Inside(const MapRegion& region, engine::Vector2 at) {
  bool inside = false;  // even-odd over all of the state's outlines
  for (const MapPolygon& polygon : region.polygons) {
    const std::vector<engine::Vector2>& p = polygon.points;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
      if ((p[i].y > at.y) != (p[j].y > at.y) &&
          at.x < p[j].x + (at.y - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y))
        inside = !inside;
  }
  return inside;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_F(SceneTest, StateNamesNeverCoverEachOtherAndStayInTheirStates) {
  engine::Camera& camera = *engine::Camera::main();
  const engine::Vector3 home = camera.transform().position();
  const float homeSize = camera.orthographicSize();
  // The whole country, then closer views over the crowded south and east.
  const struct {
    float orthographicSize;  // world units
    engine::Vector2 centre;  // world units; {} keeps the default view's
  } views[] = {
      {homeSize, {}},
      {homeSize / 2, map.FindRegion("Tamil Nadu")->labelAnchor},
      {homeSize / 3, map.FindRegion("Kerala")->labelAnchor},
      {homeSize / 2, map.FindRegion("Jharkhand")->labelAnchor},
      {homeSize / 4, map.FindRegion("Delhi")->labelAnchor},
  };
  for (const auto& view : views) {
    SCOPED_TRACE(::testing::Message() << "size " << view.orthographicSize << " at " << view.centre.x << ","
                                      << view.centre.y);
    camera.SetOrthographicSize(view.orthographicSize);
    const engine::Vector2 centre = view.centre == engine::Vector2{} ? engine::Vector2{home.x, home.y} : view.centre;
    camera.transform().SetPosition({centre.x, centre.y, home.z});
    engine.RunFrame();

    const float pixelsPerWorldUnit = camera.pixelSize().y / (2 * camera.orthographicSize());
    std::vector<const app::MapLabel*> shown;
    for (const MapRegion& region : map.regions) {
      const app::MapLabel* label = Get("Map/mStates/" + region.name + "/Label").GetComponent<app::MapLabel>();
      ASSERT_NE(label, nullptr) << region.name;
      if (!label->text().enabled()) continue;
      shown.push_back(label);
      // Both ends of the name, on its line, are on its own state.
      const engine::Vector3 point = label->transform().position();
      const float half = label->EstimatedTextWidthPixels() / pixelsPerWorldUnit / 2 * 0.95f;
      EXPECT_TRUE(Inside(region, {point.x - half, point.y})) << region.name << " starts outside its state";
      EXPECT_TRUE(Inside(region, {point.x + half, point.y})) << region.name << " ends outside its state";
    }
    EXPECT_GE(shown.size(), 3u) << "the view names some states";
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(Overlap(shown[i]->ScreenBoxPixels(), shown[j]->ScreenBoxPixels()))
            << shown[i]->text().text() << " covers " << shown[j]->text().text();
  }
}

// Two names that would land on each other: the larger place keeps its name.
TEST_F(SceneTest, OfTwoCollidingNamesTheLargerPlaceKeepsItsName) {
  engine::GameObject& rajasthan = Get("Map/mStates/Rajasthan/Label");
  engine::GameObject& gujarat = Get("Map/mStates/Gujarat/Label");
  const auto shown = [](engine::GameObject& label) { return label.GetComponent<app::MapLabel>()->text().enabled(); };
  ASSERT_TRUE(shown(rajasthan) && shown(gujarat)) << "both fit the whole-country view";
  ASSERT_GT(rajasthan.GetComponent<app::MapLabel>()->fitWorldWidth(),
            gujarat.GetComponent<app::MapLabel>()->fitWorldWidth());

  const engine::Vector3 own = gujarat.transform().position();
  gujarat.transform().SetPosition(rajasthan.transform().position() + engine::Vector3{0.3f, 0.2f, 0});
  engine.RunFrame();
  EXPECT_TRUE(shown(rajasthan));
  EXPECT_FALSE(shown(gujarat));

  gujarat.transform().SetPosition(own);  // room again: the name comes back
  engine.RunFrame();
  EXPECT_TRUE(shown(gujarat));
}

}  // namespace

namespace {

MapPolygon Square(float side) { return {{{0, 0}, {side, 0}, {side, side}, {0, side}}, {0, 1, 2, 0, 2, 3}}; }

// A border is at most a small share of its polygon's size, with an optional floor.
TEST(MapOutlineWidth, ThinsForSmallPolygonsDownToItsFloor) {
  const struct {
    float side, width, floor, expected;  // world units
  } cases[] = {
      {10, 0.045f, 0, 0.045f},         // a state: the usual border
      {0.1f, 0.045f, 0, 0.008f},       // an island: 8% of its side
      {0.1f, 0.045f, 0.0225f, 0.0225f},  // never thinner than the floor
      {0.5f, 0.045f, 0.0225f, 0.04f},    // between the two
  };
  for (const auto& c : cases)
    EXPECT_NEAR(app::OutlineWidthFor(Square(c.side), c.width, c.floor), c.expected, 1e-5f) << c.side;
}

// Island states read as coloured land: a deeper fill and a border of their own colour, not the border ink.
TEST_F(SceneTest, IslandStatesShowTheirOwnColourRatherThanBorderInk) {
  const auto colourOf = [&](const std::string& path) {
    return Get(path).GetComponent<engine::SpriteRenderer>()->color();
  };
  for (const char* islands : {"Lakshadweep", "Andaman and Nicobar Islands"}) {
    SCOPED_TRACE(islands);
    const std::string state = std::string("Map/mStates/") + islands;
    EXPECT_NE(colourOf(state + "/Border"), app::ui::palette::kBorder);
    EXPECT_NE(colourOf(state + "/Border"), colourOf(state));
  }
  EXPECT_EQ(colourOf("Map/mStates/Kerala/Border"), app::ui::palette::kBorder) << "mainland borders keep the ink";
}

}  // namespace
