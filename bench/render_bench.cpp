// One full frame of the game screen at 1080 × 1920 on SDL's software
// renderer (offscreen): the real "IndiaMapScene" at the default view (the
// whole country: state meshes with their borders, the land and sea, the
// place labels) under the game screen's UI (hearts, timer, counters, the
// question card, the answer parchment, the hint and answer buttons).
//
// Three measurements:
//  - a still frame: nothing changed since the last one (the usual case
//    between answers: the map layer comes from its cached picture);
//  - a frame whose UI changed (a new countdown text every frame);
//  - a frame after the camera moved (the map layer is drawn again).
// Each reports the peak resident memory of the process as well.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "../tests/sdl/GameScreens.h"
#include "app/scene/GameScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace {

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The game screen of the real scene on a 1080 × 1920 software-rendered window.
struct GameScreenFrame {
  GameScreenFrame() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetStderrEnabled(false);
    engine::SdlBackendOptions options;
    options.window.widthPoints = 1080;
    options.window.heightPoints = 1920;
    options.window.softwareRenderer = true;
    options.window.vsync = false;
    options.sound = false;
    backend = std::make_unique<engine::SdlBackend>(options);
    engine = std::make_unique<engine::Engine>(*backend);
    if (!backend->isOpen()) return;
    app::RegisterGameScenes(engine->world());
    if (!engine->world().LoadSceneNow(app::kIndiaMapSceneName)) return;
    engine->RunFrame();
    if (!game_screens::ShowScreen(engine->world(), "GameUIPanel")) return;
    ready = true;
    // Pictures, fonts and texts load outside the measurement.
    engine->RunFrame();
    engine->RunFrame();
  }
  ~GameScreenFrame() {
    if (engine) engine->world().Shutdown();
  }

  std::unique_ptr<engine::SdlBackend> backend;
  std::unique_ptr<engine::Engine> engine;
  bool ready = false;
};

void Measure(benchmark::State& state, const std::function<void(GameScreenFrame&, long long)>& beforeFrame) {
  GameScreenFrame frame;
  if (!frame.ready) {
    state.SkipWithError("no window or no game scene");
    return;
  }
  const long long callsBefore = frame.backend->drawCalls();
  long long n = 0;
  for (auto _ : state) {
    beforeFrame(frame, n++);
    frame.engine->RunFrame();
  }
  state.counters["draw_calls_per_frame"] =
      static_cast<double>(frame.backend->drawCalls() - callsBefore) / static_cast<double>(state.iterations());
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

void BM_GameScreenFrame(benchmark::State& state) {
  Measure(state, [](GameScreenFrame&, long long) {});
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GameScreenFrameNewCountdown(benchmark::State& state) {
  engine::Text* countdown = nullptr;
  Measure(state, [&](GameScreenFrame& frame, long long n) {
    if (!countdown)
      countdown =
          frame.engine->world().Find("Canvas/GameUIPanel/TimerPill/TimeRemainingDisplay")->GetComponent<engine::Text>();
    countdown->SetText("1:" + std::to_string(10 + n % 50));
  });
}
BENCHMARK(BM_GameScreenFrameNewCountdown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GameScreenFrameCameraMoved(benchmark::State& state) {
  Measure(state, [](GameScreenFrame&, long long n) {
    engine::Camera* camera = engine::Camera::main();
    // A small pan back and forth: every frame shows the map from a new place.
    camera->transform().Translate({n % 2 == 0 ? 0.01f : -0.01f, 0, 0});
  });
}
BENCHMARK(BM_GameScreenFrameCameraMoved)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
