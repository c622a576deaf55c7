// Hot paths of the engine: one headless frame of a busy scene, and the
// map's point query against state-sized polygons, as the map grows (beside
// the plain scan over every collider, measured in the same run).

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LiveComponents.h"

namespace {

// The least a real component does each frame: read and write its transform.
class Drifter : public engine::Component {
 protected:
  void Update() override {
    engine::Transform& t = transform();
    engine::Vector3 p = t.localPosition();
    p.x += 0.001f;
    t.SetLocalPosition(p);
  }
};

void BM_Frame2000Objects(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::HeadlessBackend backend;
  engine::Engine engine(backend);
  engine.world().RegisterScene("Busy", [](engine::Scene& scene) {
    for (int i = 0; i < 2000; ++i) scene.CreateGameObject("Object" + std::to_string(i)).AddComponent<Drifter>();
  });
  engine.world().LoadSceneNow("Busy");
  engine.RunFrame();  // the Start calls
  for (auto _ : state) engine.RunFrame();
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond);

// A wobbly closed outline of `vertexCount` points around the origin, about
// `radius` world units across: as ragged as a state border.
std::vector<engine::Vector2> StateOutline(int vertexCount, float radius, int seed) {
  std::vector<engine::Vector2> points;
  points.reserve(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const float angle = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(vertexCount);
    const float wobble = 1 + 0.15f * std::sin(7 * angle + static_cast<float>(seed)) + 0.05f * std::sin(53 * angle);
    points.push_back({std::cos(angle) * radius * wobble, std::sin(angle) * radius * wobble});
  }
  return points;
}

void BM_PointQuery40Polygons(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::HeadlessBackend backend;
  engine::Engine engine(backend);
  engine::LayerMask::SetLayerName(8, "States");
  engine::LayerMask::SetLayerName(9, "Puzzle_Pieces");
  engine.world().RegisterScene("Map", [](engine::Scene& scene) {
    engine::GameObject& states = scene.CreateGameObject("mStates");
    // 8 × 5 states over a 40 × 40 map centred on the origin; every other
    // one on the puzzle layer, so the filter has work to do.
    for (int i = 0; i < 40; ++i) {
      engine::GameObject& state = states.CreateChild("State" + std::to_string(i));
      state.SetLayer(i % 2 == 0 ? 8 : 9);
      state.transform().SetLocalPosition(
          {-17.5f + 5.0f * static_cast<float>(i % 8), -16.0f + 8.0f * static_cast<float>(i / 8), 0});
      state.AddComponent<engine::PolygonCollider2D>().SetPoints(StateOutline(500, 2.4f, i));
    }
  });
  engine.world().LoadSceneNow("Map");
  engine::ContactFilter2D filter;
  filter.SetLayerMask(engine::LayerMask::GetMask("States"));
  std::array<engine::RaycastHit2D, 10> hits;
  const engine::Vector2 insideState18{-17.5f + 5.0f * 2 + 0.3f, -16.0f + 8.0f * 2 - 0.2f};
  int found = 0;
  for (auto _ : state) {
    found = engine::Physics2D::Raycast(insideState18, {0, 0}, filter, hits);
    benchmark::DoNotOptimize(found);
  }
  if (found != 1 || hits[0].gameObject()->name() != "State18") state.SkipWithError("the query missed State18");
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_PointQuery40Polygons)->Unit(benchmark::kMicrosecond);

// The map's colliders today: 36 states, 30 puzzle pieces, 44 rivers, 63
// parks, 10 cities and 10 peaks.
constexpr int kTodaysMapColliders = 193;

// `count` ragged states of 500 points on a square of tiles 5 units apart,
// every other one on the puzzle layer; queried at 64 points spread over it.
class GrownMap {
 public:
  explicit GrownMap(int count) : mEngine(mBackend) {
    engine::Log::SetStderrEnabled(false);
    engine::LayerMask::SetLayerName(8, "States");
    engine::LayerMask::SetLayerName(9, "Puzzle_Pieces");
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    mEngine.world().RegisterScene("Map", [count, side](engine::Scene& scene) {
      engine::GameObject& states = scene.CreateGameObject("mStates");
      for (int i = 0; i < count; ++i) {
        engine::GameObject& state = states.CreateChild("State" + std::to_string(i));
        state.SetLayer(i % 2 == 0 ? 8 : 9);
        state.transform().SetLocalPosition({5.0f * static_cast<float>(i % side), 5.0f * static_cast<float>(i / side), 0});
        state.AddComponent<engine::PolygonCollider2D>().SetPoints(StateOutline(500, 2.4f, i));
      }
    });
    mEngine.world().LoadSceneNow("Map");
    mFilter.SetLayerMask(engine::LayerMask::GetMask("States"));
    for (int i = 0; i < 64; ++i)
      mPoints.push_back({5.0f * static_cast<float>(side) * static_cast<float>((i * 37) % 64) / 64.0f,
                         5.0f * static_cast<float>(side) * static_cast<float>((i * 23) % 64) / 64.0f});
  }
  ~GrownMap() { engine::Log::SetStderrEnabled(true); }

  const engine::ContactFilter2D& filter() const { return mFilter; }
  engine::Vector2 Point(size_t i) const { return mPoints[i % mPoints.size()]; }

 private:
  engine::HeadlessBackend mBackend;
  engine::Engine mEngine;
  engine::ContactFilter2D mFilter;
  std::vector<engine::Vector2> mPoints;
};

void MapSizes(benchmark::internal::Benchmark* bench) {
  for (const int times : {1, 2, 5, 10}) bench->Arg(kTodaysMapColliders * times);
  bench->Arg(2560);  // the figure of the linear scan before the index
}

void BM_PointQuery(benchmark::State& state) {
  const GrownMap map(static_cast<int>(state.range(0)));
  std::array<engine::RaycastHit2D, 10> hits;
  size_t i = 0;
  engine::Physics2D::Raycast(map.Point(0), {0, 0}, map.filter(), hits);  // the grid is built by the first query
  for (auto _ : state) benchmark::DoNotOptimize(engine::Physics2D::Raycast(map.Point(i++), {0, 0}, map.filter(), hits));
}
BENCHMARK(BM_PointQuery)->Apply(MapSizes)->Unit(benchmark::kMicrosecond);

// The plain peer: every enabled collider asked in turn, as before the index.
void BM_PointQueryPlainScan(benchmark::State& state) {
  const GrownMap map(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    const engine::Vector2 point = map.Point(i++);
    int found = 0;
    for (engine::Collider2D* collider : engine::LiveComponents<engine::Collider2D>::Current().items())
      if (map.filter().Accepts(*collider) && collider->OverlapPoint(point)) ++found;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PointQueryPlainScan)->Apply(MapSizes)->Unit(benchmark::kMicrosecond);

// A puzzle piece dragged across the grown map: each frame it moves and the
// finger's point is asked, so the index keeps up with a moving collider.
void BM_PointQueryWhileAPieceMoves(benchmark::State& state) {
  const GrownMap map(static_cast<int>(state.range(0)));
  engine::GameObject* piece = engine::Engine::Current().world().Find("mStates/State1");
  std::array<engine::RaycastHit2D, 10> hits;
  size_t i = 0;
  for (auto _ : state) {
    piece->transform().SetLocalPosition({static_cast<float>(i % 50), 3, 0});
    benchmark::DoNotOptimize(engine::Physics2D::Raycast(map.Point(i++), {0, 0}, map.filter(), hits));
  }
}
BENCHMARK(BM_PointQueryWhileAPieceMoves)->Apply(MapSizes)->Unit(benchmark::kMicrosecond);

}  // namespace
