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
//  - a real quiz round looked around in: the game started on a fresh
//    device, the sign-in skipped, a round begun, and a player's pans and
//    pinches (PanPinchGesture.h) played into it as touches, every frame
//    timed whole (input, game logic, drawing and presenting). The frames in
//    which the camera's view changed are the pan frames: their mean and
//    99th percentile are the figures that count. Each is also given in the
//    main thread's own processor time ("_cpu"), which a machine shared
//    with other work disturbs far less than the clock on the wall.
// Each reports the peak resident memory of the process as well.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../tests/sdl/GameScreens.h"
#include "PanPinchGesture.h"
#include "app/GameConfiguration.h"
#include "app/PlatformServices.h"
#include "app/scene/GameScene.h"
#include "app/script/DrawnScriptBackend.h"
#include "app/script/Script.h"
#include "app/script/ScriptRunner.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SingleInstance.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"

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

// The game as a player starts it on a fresh device, up to the first
// question of a quiz round, drawn on a software-rendered offscreen window
// of the phone's size with the scripted runs' virtual clock and touches.
class QuizRoundOnPhone {
 public:
  QuizRoundOnPhone() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetStderrEnabled(false);
    mData = std::filesystem::temp_directory_path() / ("trivora-render-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(mData);
    engine::DataFolder::SetOverride(mData);
    engine::SingleInstance<engine::Settings>::Forget();
    mBackend = std::make_unique<app::DrawnScriptBackend>(engine::Vector2{1080, 1920});
    mEngine = std::make_unique<engine::Engine>(*mBackend);
    if (!mBackend->isOpen()) return;
    app::DefineAllSettings(mConfig);
    app::ApplyConfiguration(mConfig);
    mPlatform = std::make_unique<app::PlatformServices>(mConfig);
    app::StartGameScenes(mEngine->world());
    app::ScriptHooks hooks;
    hooks.currentWindow = [this] {
      const GameController* controller = mEngine->world().FindObjectOfType<GameController>();
      return controller ? GameController::WindowName(controller->currentWindow()) : std::string();
    };
    app::ScriptRunner runner(*mEngine, *mBackend, std::move(hooks));
    // The first round on a device opens with the touch-and-hold tip.
    const char* toTheFirstQuestion =
        "frames 10\n"
        "click SkipButton\n"
        "expect-window MODE_SELECTION_SCREEN\n"
        "wait 2\n"
        "click PlayQuizButton\n"
        "wait 2\n"
        "expect-window MAIN_MENU\n"
        "click PlayButton\n"
        "wait 1\n"
        "expect-window GAME_SCREEN\n"
        "click DialogOkButton\n"
        "wait 1\n";
    mReady = runner.Run(app::ParseScript(toTheFirstQuestion), mFailure);
  }
  ~QuizRoundOnPhone() {
    if (mEngine) mEngine->world().Shutdown();
    engine::Http::Shared().Shutdown();
    mPlatform.reset();
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(mData);
  }

  bool ready() const { return mReady; }
  const std::string& failure() const { return mFailure; }
  engine::Engine& engine() { return *mEngine; }
  app::DrawnScriptBackend& backend() { return *mBackend; }

  // Puts the fingers where the frame has them: pressed, moved or lifted.
  void Touch(const pan_pinch::Frame& frame) {
    Finger(0, frame.finger0);
    Finger(1, frame.finger1);
  }

 private:
  void Finger(int id, const std::optional<engine::Vector2>& at) {
    std::optional<engine::Vector2>& was = mFingers[id];
    if (at && !was) mBackend->PressPointer(id, *at);
    if (at && was && !(*at == *was)) mBackend->MovePointer(id, *at);
    if (!at && was) mBackend->ReleasePointer(id, *was);
    was = at;
  }

  std::filesystem::path mData;
  std::unique_ptr<app::DrawnScriptBackend> mBackend;
  std::unique_ptr<engine::Engine> mEngine;
  engine::Config mConfig;
  std::unique_ptr<app::PlatformServices> mPlatform;
  std::optional<engine::Vector2> mFingers[2];
  bool mReady = false;
  std::string mFailure = "the offscreen window did not open";
};

struct CameraView {
  engine::Vector3 position;
  float size = 0;
  bool operator==(const CameraView&) const = default;
};

CameraView ViewOf(const engine::Camera* camera) {
  if (!camera) return {};
  return {camera->transform().position(), camera->orthographicSize()};
}

// Processor time of the calling thread, seconds.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  return values[index];
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (const double v : values) sum += v;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// The sequence is played this many times over (about 33 seconds of the
// round's two minutes), one benchmark iteration per frame.
constexpr int kSequenceRepeats = 5;

void BM_QuizRoundPanAndPinch(benchmark::State& state) {
  QuizRoundOnPhone round;
  if (!round.ready()) {
    state.SkipWithError(("no quiz round: " + round.failure()).c_str());
    return;
  }
  const std::vector<pan_pinch::Frame> gesture = pan_pinch::Frames();
  std::vector<double> panFrames, allFrames;  // milliseconds
  std::vector<double> movedFrames, zoomedFrames;  // the pan frames that only moved the view, and those that zoomed it
  std::vector<double> panFramesCpu;
  const long long callsBefore = round.backend().drawing().drawCalls();
  CameraView before = ViewOf(engine::Camera::main());
  size_t n = 0;
  for (auto _ : state) {
    round.Touch(gesture[n++ % gesture.size()]);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadSeconds();
    round.engine().RunFrame();
    const double cpu = ThreadSeconds() - cpuStart;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    const CameraView after = ViewOf(engine::Camera::main());
    allFrames.push_back(took.count() * 1000);
    if (!(after == before)) {
      panFrames.push_back(took.count() * 1000);
      panFramesCpu.push_back(cpu * 1000);
      (after.size == before.size ? movedFrames : zoomedFrames).push_back(took.count() * 1000);
    }
    before = after;
  }
  state.counters["pan_frames"] = static_cast<double>(panFrames.size());
  state.counters["pan_mean_ms"] = Mean(panFrames);
  state.counters["pan_p99_ms"] = Percentile(panFrames, 0.99);
  state.counters["all_p99_ms"] = Percentile(allFrames, 0.99);
  state.counters["pan_mean_cpu_ms"] = Mean(panFramesCpu);
  state.counters["pan_p99_cpu_ms"] = Percentile(panFramesCpu, 0.99);
  state.counters["moved_mean_ms"] = Mean(movedFrames);
  state.counters["zoomed_mean_ms"] = Mean(zoomedFrames);
  state.counters["zoomed_p99_ms"] = Percentile(zoomedFrames, 0.99);
  state.counters["draw_calls_per_frame"] =
      static_cast<double>(round.backend().drawing().drawCalls() - callsBefore) / static_cast<double>(state.iterations());
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_QuizRoundPanAndPinch)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(static_cast<long long>(kSequenceRepeats) * static_cast<long long>(pan_pinch::Frames().size()));

}  // namespace
