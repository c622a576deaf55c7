// One full frame of the game screen at 1080 × 1920 on SDL's software
// renderer (offscreen): the map of India at the default view (36 state
// meshes with their outlines, parks, rivers, city and peak markers, the map
// picture) under a game-screen UI of panels, tiles and texts. Reports the
// peak resident memory of the process as well.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>

#include "../tests/sdl/IndiaMapTestScene.h"
#include "content/MapData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace {

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_GameScreenFrameWithMap(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetStderrEnabled(false);
  engine::SdlBackendOptions options;
  options.window.widthPoints = 1080;
  options.window.heightPoints = 1920;
  options.window.softwareRenderer = true;
  options.window.vsync = false;
  engine::SdlBackend backend(options);
  engine::Engine engine(backend);
  const auto map = MapData::Load();
  if (!backend.isOpen() || !map) {
    state.SkipWithError("no window or no map");
    return;
  }
  engine.world().RegisterScene("IndiaMapScene", [&](engine::Scene& scene) { india_map_test_scene::Build(scene, *map); });
  engine.world().LoadSceneNow("IndiaMapScene");
  engine.RunFrame();  // textures and text load outside the measurement

  const long long callsBefore = backend.drawCalls();
  for (auto _ : state) engine.RunFrame();
  state.counters["draw_calls_per_frame"] =
      static_cast<double>(backend.drawCalls() - callsBefore) / static_cast<double>(state.iterations());
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
  engine.world().Shutdown();
}
BENCHMARK(BM_GameScreenFrameWithMap)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
