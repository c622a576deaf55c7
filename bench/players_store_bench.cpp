// What players.json costs the main thread in a quiz round, with the store
// writer (the store hands a copy of the profiles to AtomicFile::WriteBehind
// and goes on) beside the plain write-through store (each change rewritten
// and flushed, two fsyncs, before it returns), in the same run.
//
// Answer: the two changes of a right answer (the coin paid, the next
// question marked shown) on a profile of a player some rounds in, one frame
// apart; between answers the frame is presented (PresentKeptChanges waits
// for the writes, not timed). Counters in microseconds: p99 and the slowest.
//
// Rounds: whole quiz rounds (and the puzzles between them) of the game's
// own autoplay on the real headless scene, timed frame by frame. "Logic" is
// a frame's work from its start to the moment it is handed to the backend;
// "present wait" is how long the backend then waited for the writes before
// presenting (on the desktop the frame is drawn meanwhile; headless nothing
// is). Only frames of the game screen with a round on are counted. A frame
// over 2 ms counts as "blocked" when the main thread gave up the processor
// in it (a voluntary context switch: a wait for a lock, a flush, a read),
// and as preempted otherwise (the machine's other work took the core).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "app/GameConfiguration.h"
#include "app/PlatformServices.h"
#include "app/autoplay/Autoplay.h"
#include "content/PlayersDAOImpl.h"
#include "engine/AtomicFile.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SingleInstance.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "shell/GameController.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

class BenchFolder {
 public:
  explicit BenchFolder(const std::string& purpose)
      : mData(std::filesystem::temp_directory_path() / ("trivora-" + purpose + "-" + std::to_string(::getpid()))) {
    engine::Log::SetStderrEnabled(false);
    std::filesystem::remove_all(mData);
    std::filesystem::create_directories(mData);
    engine::DataFolder::SetOverride(mData);
    engine::SingleInstance<engine::Settings>::Forget();
  }
  ~BenchFolder() {
    engine::AtomicFile::WaitForWrites();
    engine::AtomicFile::SetWritesBehind(true);
    engine::DataFolder::ClearOverride();
    std::error_code ignored;
    std::filesystem::remove_all(mData, ignored);
  }

 private:
  std::filesystem::path mData;
};

double Percentile(std::vector<double> values, int percent) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, values.size() * static_cast<std::size_t>(percent) / 100)];
}

double Mean(const std::vector<double>& values) {
  return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// state.range(0): 1 the store writer, 0 the plain write-through store.
void BM_PlayersStore_Answer(benchmark::State& state) {
  const BenchFolder folder("players-store-bench");
  engine::AtomicFile::SetWritesBehind(state.range(0) == 1);
  PlayersDAOImpl store;
  // A device some rounds in: three profiles, 600 questions shown each.
  for (const char* name : {"Asha", "Ravi", "Meera"}) {
    store.addPlayer(Player(name, Player::Level::BEGINNER, "https://example.org/" + std::string(name) + ".png"));
    store.getPlayer(name)->mQuestionsShown.assign(600, 0);
    std::iota(store.getPlayer(name)->mQuestionsShown.begin(), store.getPlayer(name)->mQuestionsShown.end(), 1);
  }
  store.SaveData();
  engine::AtomicFile::WaitForWrites();
  std::vector<double> micros;
  int question = 1000;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    store.AddGoldCoinToPlayer("Asha", 1);
    store.setQuestionShown("Asha", ++question);
    micros.push_back(Micros(Clock::now() - start));
    state.PauseTiming();
    engine::AtomicFile::PresentKeptChanges();
    state.ResumeTiming();
  }
  state.counters["p99_us"] = Percentile(micros, 99);
  state.counters["max_us"] = Percentile(micros, 100);
}
BENCHMARK(BM_PlayersStore_Answer)->ArgName("writer")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The headless backend, timing each frame of a round.
class FrameTimingBackend : public engine::HeadlessBackend {
 public:
  float NextFrameSeconds() override {
    mSwitchesAtStart = VoluntarySwitches();
    mFrameStart = Clock::now();  // the engine asks first thing in a frame
    return HeadlessBackend::NextFrameSeconds();
  }
  void Render(engine::Engine& engine) override {
    const double logic = Micros(Clock::now() - mFrameStart);
    const bool blocked = VoluntarySwitches() != mSwitchesAtStart;
    const Clock::time_point handed = Clock::now();
    HeadlessBackend::Render(engine);
    const double wait = Micros(Clock::now() - handed);
    const GameController* hub = engine.world().FindObjectOfType<GameController>();
    if (!hub || !hub->isRoundActive || hub->currentWindow() != GameController::Windows::GAME_SCREEN) return;
    logicMicros.push_back(logic);
    waitMicros.push_back(wait);
    if (logic > 2000 && blocked) ++slowBlocked;
  }

  std::vector<double> logicMicros;
  std::vector<double> waitMicros;
  int slowBlocked = 0;  // frames over 2 ms in which the main thread waited

 private:
  static long VoluntarySwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
  }

  Clock::time_point mFrameStart = Clock::now();
  long mSwitchesAtStart = 0;
};

// The autoplay says what it shows on stdout: not into the benchmark's table.
class QuietStdout {
 public:
  QuietStdout() : mSaved(::dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    ::dup2(mSaved, STDOUT_FILENO);
    ::close(mSaved);
  }

 private:
  int mSaved;
};

// state.range(0): 1 the store writer, 0 the plain write-through store.
void BM_QuizRounds_Frames(benchmark::State& state) {
  constexpr int kRounds = 6;
  std::vector<double> logic;
  std::vector<double> wait;
  int slowBlocked = 0;
  for (auto _ : state) {
    const BenchFolder folder("quiz-rounds-bench");
    engine::AtomicFile::SetWritesBehind(state.range(0) == 1);
    engine::Config config;
    app::DefineAllSettings(config);
    app::ApplyConfiguration(config);
    FrameTimingBackend backend;
    int status = 0;
    {
      const QuietStdout quiet;
      app::Autoplay autoplay({kRounds, 20261225}, config, backend);
      status = autoplay.Run();
    }
    if (status != 0) state.SkipWithError("the autoplay found a fault");
    logic.insert(logic.end(), backend.logicMicros.begin(), backend.logicMicros.end());
    wait.insert(wait.end(), backend.waitMicros.begin(), backend.waitMicros.end());
    slowBlocked += backend.slowBlocked;
  }
  state.counters["frames"] = static_cast<double>(logic.size());
  state.counters["logic_mean_us"] = Mean(logic);
  state.counters["logic_p99_us"] = Percentile(logic, 99);
  state.counters["logic_max_us"] = Percentile(logic, 100);
  state.counters["logic_over_2ms"] =
      static_cast<double>(std::count_if(logic.begin(), logic.end(), [](double us) { return us > 2000; }));
  state.counters["over_2ms_blocked"] = slowBlocked;
  state.counters["present_wait_max_us"] = Percentile(wait, 100);
  state.counters["present_waits"] =
      static_cast<double>(std::count_if(wait.begin(), wait.end(), [](double us) { return us > 50; }));
}
BENCHMARK(BM_QuizRounds_Frames)->ArgName("writer")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
