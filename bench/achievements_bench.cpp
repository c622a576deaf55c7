// The achievement check pass the main menu runs each time it shows, over
// long logs, beside the plain pass in which each of the fourteen rules
// re-reads and parses its whole log. No Play Games sign-in: every report
// fails, so every pass has the full work to do again.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "achievements/AchievementLogFile.h"
#include "achievements/AchievementsManager.h"
#include "achievements/GameAchievementTable.h"
#include "core/EventManager.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SingleInstance.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {

const std::string kRound =
    R"({"mNumOfCorrectAns":7,"mGrade":1,"mLivesRemaining":2,"mHintsUsedCount":1,"mAnswerUsedCount":0,"mTimeRemaining":23.5,"mIsLevelIncreased":false,"mIsLevelDecreased":false})";
const std::string kAnswer =
    R"({"mCorrectAns":"Kerala","mQuestion":"Which state is known as God's own country?","mGrade":0,"mLabel":0,"mType":0})";

// A data folder with `lines` rounds and `lines` correct answers logged, and
// the registry with all fourteen rules on a headless engine.
class Logs {
 public:
  explicit Logs(int lines)
      : mData(std::filesystem::temp_directory_path() /
              ("trivora-achievements-bench-" + std::to_string(::getpid()) + "-" + std::to_string(lines))) {
    engine::Log::SetStderrEnabled(false);
    std::filesystem::remove_all(mData);
    std::filesystem::create_directories(mData);
    engine::DataFolder::SetOverride(mData);
    engine::SingleInstance<engine::Settings>::Forget();
    std::ofstream rounds(mData / "ROUND_ENDED_DATA", std::ios::binary);
    std::ofstream answers(mData / "CORRECT_ANSWER_DATA", std::ios::binary);
    for (int i = 0; i < lines; ++i) {
      rounds << kRound << '\n';
      answers << kAnswer << '\n';
    }
  }
  ~Logs() {
    engine::DataFolder::ClearOverride();
    std::error_code ignored;
    std::filesystem::remove_all(mData, ignored);
  }
  // One round more, as a round played between two menu visits adds it.
  void PlayARound() const {
    AchievementLogFile::AppendLine("ROUND_ENDED_DATA", kRound);
    for (int i = 0; i < 7; ++i) AchievementLogFile::AppendLine("CORRECT_ANSWER_DATA", kAnswer);
  }

 private:
  std::filesystem::path mData;
};

class Registry {
 public:
  Registry() {
    mEngine.world().RegisterScene("Achievements", [this](engine::Scene& scene) {
      scene.CreateGameObject("EventManager").AddComponent<EventManager>();
      engine::GameObject& object = scene.CreateGameObject("AchievementsManager");
      mRegistry = &object.AddComponent<AchievementsManager>();
      GameAchievementTable::AddRules(object);  // all fourteen, in the check order
    });
    mEngine.world().LoadSceneNow("Achievements");
    mEngine.RunFrame();
  }
  ~Registry() { mEngine.world().Shutdown(); }
  void Pass() { mRegistry->CheckForAchievements(); }
  void Frame() { mEngine.RunFrame(); }  // the failed reports come back
  bool LogsReadAhead() const { return mRegistry->LogsReadAhead(); }
  bool PassWaiting() const { return mRegistry->PassWaiting(); }

 private:
  engine::HeadlessBackend mBackend;
  engine::Engine mEngine{mBackend};
  AchievementsManager* mRegistry = nullptr;
};

// The game's pass at a menu visit after a round was played.
void BM_AchievementPass_Game(benchmark::State& state) {
  const Logs logs(static_cast<int>(state.range(0)));
  Registry registry;
  registry.Pass();  // the first visit since start has read the logs
  registry.Frame();
  for (auto _ : state) {
    state.PauseTiming();
    logs.PlayARound();
    state.ResumeTiming();
    registry.Pass();
    state.PauseTiming();
    registry.Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AchievementPass_Game)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The game's first menu visit after start. Between start and the menu the
// sign-in and mode-selection screens show for many frames, in which the
// registry reads the logs ahead a slice a frame; the pass then has only
// the lines added since. Counters: the frames the read-ahead took and the
// longest of them.
void BM_AchievementPass_GameFirstVisit(benchmark::State& state) {
  const Logs logs(static_cast<int>(state.range(0)));
  double longestFrameMs = 0;
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto registry = std::make_unique<Registry>();
    frames = 1;
    while (!registry->LogsReadAhead()) {
      const auto start = std::chrono::steady_clock::now();
      registry->Frame();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      longestFrameMs = std::max(longestFrameMs, took.count());
      ++frames;
    }
    state.ResumeTiming();
    registry->Pass();
    state.PauseTiming();
    registry.reset();
    state.ResumeTiming();
  }
  state.counters["read_ahead_frames"] = frames;
  state.counters["longest_read_ahead_frame_ms"] = longestFrameMs;
}
BENCHMARK(BM_AchievementPass_GameFirstVisit)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The worst first visit: the menu shows on the first frame after start,
// before the read-ahead got further than its first slice. The pass waits
// for the read-ahead, which goes on at a slice a frame, and runs in the
// frame that reads the last slice. Timed: the menu's first frame (its
// read-ahead slice and the pass asked for) and every frame up to the one
// that ran the pass. Counters: those frames and the longest of them.
void BM_AchievementPass_GameFirstVisitCold(benchmark::State& state) {
  const Logs logs(static_cast<int>(state.range(0)));
  double longestFrameMs = 0;
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto registry = std::make_unique<Registry>();
    state.ResumeTiming();
    frames = 0;
    bool asked = false;
    while (!asked || registry->PassWaiting()) {
      const auto start = std::chrono::steady_clock::now();
      registry->Frame();
      if (!asked) registry->Pass();
      asked = true;
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      longestFrameMs = std::max(longestFrameMs, took.count());
      ++frames;
    }
    state.PauseTiming();
    registry.reset();
    state.ResumeTiming();
  }
  state.counters["menu_frames_until_checked"] = frames;
  state.counters["longest_menu_frame_ms"] = longestFrameMs;
}
BENCHMARK(BM_AchievementPass_GameFirstVisitCold)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The plain peer: each rule reads its log whole and builds a JSON tree per
// line (no log lines written, no reports sent).
template <class Record, class Visit>
void ReadWhole(const char* file, Visit visit) {
  const auto lines = AchievementLogFile::ReadLines(file);
  if (!lines) return;
  for (const std::string& line : *lines)
    if (const auto record = Record::FromJsonTree(line))
      if (!visit(*record)) return;
}

int PlainPass() {
  int found = 0;
  const auto rounds = [&](auto condition) {
    ReadWhole<RoundEndedData>("ROUND_ENDED_DATA", [&](const RoundEndedData& r) {
      found += condition(r) ? 1 : 0;
      return true;
    });
  };
  const auto answers = [&](auto condition) {
    ReadWhole<RightAnswerData>("CORRECT_ANSWER_DATA", [&](const RightAnswerData& a) {
      found += condition(a) ? 1 : 0;
      return true;
    });
  };
  found += static_cast<int>(AchievementLogFile::ReadLines("ROUND_ENDED_DATA")->size() > 0);     // first round
  rounds([](const RoundEndedData& r) { return r.mNumOfCorrectAns == 10; });                     // first ten
  rounds([](const RoundEndedData& r) { return r.mNumOfCorrectAns == 10 && r.mTimeRemaining >= 60; });
  rounds([](const RoundEndedData& r) { return r.mNumOfCorrectAns == 10 && r.mTimeRemaining >= 90; });
  int seen = 0;
  ReadWhole<RoundEndedData>("ROUND_ENDED_DATA", [&](const RoundEndedData&) { return ++seen < 3; });  // expert starter
  rounds([](const RoundEndedData& r) { return r.mGrade == Question::grade::LEVEL_1; });
  rounds([](const RoundEndedData& r) { return r.mGrade == Question::grade::LEVEL_2; });
  rounds([](const RoundEndedData& r) { return r.mNumOfCorrectAns == 10 && r.mHintsUsedCount == 0; });
  found += static_cast<int>(AchievementLogFile::ReadLines("ROUND_ENDED_DATA")->size());        // hundred rounds
  rounds([](const RoundEndedData& r) { return r.mNumOfCorrectAns > 0; });
  rounds([](const RoundEndedData& r) { return r.mNumOfCorrectAns > 0; });
  answers([](const RightAnswerData& a) { return a.mType == Question::Type::DROPPABLE; });
  answers([](const RightAnswerData& a) {
    std::string question = a.mQuestion;
    std::transform(question.begin(), question.end(), question.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return a.mType == Question::Type::DROPPABLE && question.find("flag") != std::string::npos;
  });
  answers([](const RightAnswerData& a) { return a.mType == Question::Type::DROPPABLE; });
  return found + seen;
}

void BM_AchievementPass_PlainPeer(benchmark::State& state) {
  const Logs logs(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    logs.PlayARound();
    state.ResumeTiming();
    benchmark::DoNotOptimize(PlainPass());
  }
}
BENCHMARK(BM_AchievementPass_PlainPeer)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
