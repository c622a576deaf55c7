// The point query through its grid index answers exactly what a scan over
// every collider answers: on edges and corners, in holes, where shapes
// overlap, and after colliders move, change shape, come and go.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTestScene.h"
#include "engine/physics/PointQueryIndex.h"
#include "engine/render/LiveComponents.h"

namespace {

using engine::Collider2D;
using engine::ContactFilter2D;
using engine::GameObject;
using engine::Physics2D;
using engine::PointQueryIndex;
using engine::Vector2;

std::vector<Vector2> Square(float x, float y, float side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

class PointQueryIndexTest : public PhysicsTest {
 public:
  PointQueryIndexTest() {
    GameObject& map = MakeObject("Map");
    mMap = &map;
    // A state with a hole (the inner ring) and an island far off.
    Polygon(map, "Ringed", {0, 0}, {Square(0, 0, 6), Square(2, 2, 2), Square(20, 20, 1)});
    // Two states that overlap, and one that shares an edge with the first.
    Polygon(map, "Left", {0, 0}, {Square(8, 0, 4)});
    Polygon(map, "Right", {0, 0}, {Square(10, 1, 4)});
    Polygon(map, "Neighbour", {0, 0}, {Square(12, 0, 2)});
    // A triangle turned and stretched by its own transform, under a moved parent.
    GameObject& region = map.CreateChild("Region");
    region.transform().SetLocalPosition({4, 10, 0});
    GameObject& tilted = region.CreateChild("Tilted");
    tilted.transform().SetLocalRotation(30);
    tilted.transform().SetLocalScale({2, 0.5f, 1});
    tilted.AddComponent<engine::PolygonCollider2D>().SetPoints({{0, 0}, {3, 0}, {0, 3}});
    // A city marker and a box on top of the overlap.
    auto& city = MakeObject("City", {9, 2}).AddComponent<engine::CircleCollider2D>();
    city.SetRadius(0.5f);
    MakeBox("Banner", {11, 2}, {1, 3});
    // Many small pieces, so that the grid has real cells.
    GameObject& pieces = map.CreateChild("Pieces");
    for (int i = 0; i < 120; ++i)
      Polygon(pieces, "Piece" + std::to_string(i), {0, 0},
              {Square(-20.0f + 1.5f * static_cast<float>(i % 12), -20.0f + 1.5f * static_cast<float>(i / 12), 1.0f)});
  }

  // Any object of the scene by name, active or not.
  GameObject& Find(const std::string& name) {
    GameObject* found = nullptr;
    world().ForEachObject([&](GameObject& o) { found = found ? found : (o.name() == name ? &o : nullptr); }, true);
    if (!found) throw std::runtime_error("no object named " + name);
    return *found;
  }
  using PhysicsTest::MakeBox;
  using PhysicsTest::RunFrames;

  engine::PolygonCollider2D& Polygon(GameObject& parent, const std::string& name, Vector2 position,
                                     const std::vector<std::vector<Vector2>>& paths) {
    GameObject& o = parent.CreateChild(name);
    o.transform().SetLocalPosition(position);
    auto& polygon = o.AddComponent<engine::PolygonCollider2D>();
    for (size_t i = 0; i < paths.size(); ++i) polygon.SetPath(static_cast<int>(i), paths[i]);
    return polygon;
  }

  // The answer of the query, names sorted.
  static std::vector<std::string> Indexed(Vector2 point) {
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapPointAll(point)) names.push_back(c->gameObject().name());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Every collider of the scene, active or not, found by walking the scene.
  std::vector<Collider2D*> AllColliders() {
    std::vector<Collider2D*> all;
    world().ForEachObject([&](GameObject& o) {
      for (Collider2D* c : o.GetComponents<Collider2D>()) all.push_back(c);
    }, true);
    return all;
  }
  // Each of them asked in turn, names sorted.
  static std::vector<std::string> Scanned(Vector2 point, const std::vector<Collider2D*>& all) {
    std::vector<std::string> names;
    for (Collider2D* c : all)
      if (ContactFilter2D::NoFilter().Accepts(*c) && c->OverlapPoint(point)) names.push_back(c->gameObject().name());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Scanned(Vector2 point) { return Scanned(point, AllColliders()); }
  // The hits among the index's candidates, and among the engine's list of
  // colliders, each in its own order: the same lists give the same sorted hits.
  std::vector<Collider2D*> CandidateHits(Vector2 point) {
    std::vector<Collider2D*> candidates;
    PointQueryIndex::Of(engine).Candidates(point, candidates);
    std::erase_if(candidates, [&](Collider2D* c) { return !c->OverlapPoint(point); });
    return candidates;
  }
  static std::vector<Collider2D*> ListedHits(Vector2 point) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : engine::LiveComponents<Collider2D>::Current().items())
      if (c->OverlapPoint(point)) hits.push_back(c);
    return hits;
  }

  // Corners, edge middles, points just inside and outside every edge, the
  // middle of each shape's box, and a lattice over the whole map and past it.
  std::vector<Vector2> Probes() {
    std::vector<Vector2> points;
    world().ForEachObject([&](GameObject& o) {
      for (Collider2D* c : o.GetComponents<Collider2D>()) {
        const engine::Rect box = c->bounds();
        points.push_back(box.center());
        for (const float fx : {0.0f, 0.5f, 1.0f})
          for (const float fy : {0.0f, 0.5f, 1.0f})
            for (const float nudge : {-1e-3f, 0.0f, 1e-3f})
              points.push_back({box.xMin() + fx * box.width + nudge, box.yMin() + fy * box.height - nudge});
      }
    });
    for (float x = -22; x <= 36; x += 0.83f)
      for (float y = -22; y <= 24; y += 0.91f) points.push_back({x, y});
    return points;
  }

  void ExpectSameAnswersAsTheScan(const std::string& when) {
    const std::vector<Collider2D*> all = AllColliders();
    for (const Vector2 p : Probes()) {
      ASSERT_EQ(Indexed(p), Scanned(p, all)) << when << " at (" << p.x << ", " << p.y << ")";
      ASSERT_EQ(CandidateHits(p), ListedHits(p)) << when << " at (" << p.x << ", " << p.y << ")";
    }
  }

  GameObject* mMap = nullptr;
};

TEST_F(PointQueryIndexTest, NamedPointsHitWhatTheyLieIn) {
  struct Case {
    const char* where;
    Vector2 point;
    std::vector<std::string> hits;
  };
  const std::vector<Case> cases = {
      {"inside the ringed state", {1, 1}, {"Ringed"}},
      {"in its hole", {3, 3}, {}},
      {"on its island", {20.5f, 20.5f}, {"Ringed"}},
      {"on its lower edge", {3, 0}, {"Ringed"}},
      {"where two states overlap", {11, 0.5f + 1}, {"Banner", "Left", "Right"}},
      {"on the edge shared with the neighbour", {12, 0.5f}, {"Neighbour"}},
      {"on the city", {9, 2.4f}, {"City", "Left"}},
      {"in the tilted triangle", {5.48f, 11.43f}, {"Tilted"}},
      {"in the sea", {7, 15}, {}},
      {"far away", {1e6f, -1e6f}, {}},
      {"nowhere", {std::numeric_limits<float>::quiet_NaN(), 0}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Indexed(c.point), c.hits) << c.where;
    EXPECT_EQ(Indexed(c.point), Scanned(c.point)) << c.where;
  }
}

TEST_F(PointQueryIndexTest, EveryProbeAnswersAsTheScanOnTheBuiltGrid) {
  ExpectSameAnswersAsTheScan("first query");
  EXPECT_EQ(PointQueryIndex::Of(engine).looseCount(), 0);  // the grid served, not the loose list
}

TEST_F(PointQueryIndexTest, ChangesAreSeenAtOnceAndAfterTheNextBuild) {
  struct Change {
    const char* what;
    std::function<void(PointQueryIndexTest&)> apply;
  };
  const std::vector<Change> changes = {
      {"a state moved", [](PointQueryIndexTest& t) { t.Find("Left").transform().SetLocalPosition({-3, 2, 0}); }},
      {"the parent of many moved", [](PointQueryIndexTest& t) { t.Find("Pieces").transform().SetLocalPosition({30, 5, 0}); }},
      {"a parent turned and scaled",
       [](PointQueryIndexTest& t) {
         t.Find("Region").transform().SetLocalRotation(-75);
         t.Find("Region").transform().SetLocalScale({0.5f, 3, 1});
       }},
      {"a world position set", [](PointQueryIndexTest& t) { t.Find("City").transform().SetPosition({3, 3, 0}); }},
      {"a shape given new points",
       [](PointQueryIndexTest& t) { t.Find("Right").GetComponent<engine::PolygonCollider2D>()->SetPath(0, Square(-5, -5, 9)); }},
      {"a hole closed", [](PointQueryIndexTest& t) { t.Find("Ringed").GetComponent<engine::PolygonCollider2D>()->SetPathCount(1); }},
      {"an offset", [](PointQueryIndexTest& t) { t.Find("Neighbour").GetComponent<Collider2D>()->SetOffset({4, 4}); }},
      {"a box resized", [](PointQueryIndexTest& t) { t.Find("Banner").GetComponent<engine::BoxCollider2D>()->SetSize({9, 0.2f}); }},
      {"a circle grown", [](PointQueryIndexTest& t) { t.Find("City").GetComponent<engine::CircleCollider2D>()->SetRadius(4); }},
      {"moved under another parent, keeping its place",
       [](PointQueryIndexTest& t) { t.Find("Tilted").SetParent(&t.Find("Left"), true); }},
      {"moved under another parent, taking its local place",
       [](PointQueryIndexTest& t) { t.Find("Pieces").SetParent(&t.Find("Region"), false); }},
      {"a collider disabled", [](PointQueryIndexTest& t) { t.Find("Left").GetComponent<Collider2D>()->SetEnabled(false); }},
      {"a parent deactivated", [](PointQueryIndexTest& t) { t.Find("Region").SetActive(false); }},
      {"it comes back", [](PointQueryIndexTest& t) { t.Find("Region").SetActive(true); }},
      {"a collider added", [](PointQueryIndexTest& t) { t.MakeBox("Late", {1, 1}, {3, 3}); }},
      {"an object destroyed",
       [](PointQueryIndexTest& t) {
         GameObject::Destroy(&t.Find("Ringed"));
         t.RunFrames(1);
       }},
  };
  ExpectSameAnswersAsTheScan("before the changes");
  for (const Change& change : changes) {
    change.apply(*this);
    ExpectSameAnswersAsTheScan(std::string("at once after ") + change.what);
  }
  // Moving more than the loose list holds builds the grid again.
  const int builds = PointQueryIndex::Of(engine).buildCount();
  for (int i = 0; i < PointQueryIndex::kLooseLimit + 5; ++i)
    Find("Piece" + std::to_string(i)).transform().SetLocalPosition({0.3f * static_cast<float>(i), -1, 0});
  ExpectSameAnswersAsTheScan("after a rebuild");
  EXPECT_GT(PointQueryIndex::Of(engine).buildCount(), builds);
}

TEST_F(PointQueryIndexTest, MovingObjectsWithoutCollidersLeavesTheGridAlone) {
  Indexed({0, 0});
  GameObject& camera = MakeObject("Camera");
  for (int i = 0; i < 100; ++i) camera.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
  EXPECT_EQ(PointQueryIndex::Of(engine).looseCount(), 0);
  Find("Piece3").transform().SetLocalPosition({9, 9, 0});
  EXPECT_EQ(PointQueryIndex::Of(engine).looseCount(), 1);
}

}  // namespace
