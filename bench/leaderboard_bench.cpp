// The leaderboard client against a board of 100,000 records in the
// embedded database: fetching the top list, and a player's rank near the
// top, in the middle of the table and at the bottom (a new player, score
// 0); and, without the component, the database's count behind the rank and
// a large ordered read (every record at or above a score). Times are wall-clock (the database answers from
// its worker thread), from the request to the stored answer.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "services/firebase/app/EmbeddedFirebaseApp.h"
#include "services/firebase/database/DatabasePath.h"
#include "services/firebase/database/SqliteRealtimeDatabase.h"
#include "services/firebase/database/SqliteTreeStore.h"
#include "services/firebase/database/ValueForStorage.h"
#include "shell/leaderboard/LeaderboardController.h"

namespace {

// 100,000 records; TRIVORA_BENCH_BOARD_RECORDS sets another size (1000000).
int Records() {
  static const int records = [] {
    const char* text = std::getenv("TRIVORA_BENCH_BOARD_RECORDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 100000;
  }();
  return records;
}
constexpr std::int64_t kNow = 63752832000;  // seconds since year 1

// "player0000042": the keys sort as the numbers do.
std::string PlayerId(int i) {
  std::string digits = std::to_string(i);
  return "player" + std::string(digits.size() < 7 ? 7 - digits.size() : 0, '0') + digits;
}

// One board for every benchmark: the file is seeded once per run.
class Board {
 public:
  Board() : mFolder(std::filesystem::temp_directory_path() / ("trivora-board-bench-" + std::to_string(::getpid()))) {
    engine::Log::SetStderrEnabled(false);
    std::filesystem::create_directories(mFolder);
    services::SqliteRealtimeDatabase::Options options;
    options.file = mFolder / "board.sqlite";
    Seed(options.file);
    mDatabase = std::make_unique<services::SqliteRealtimeDatabase>(options);
    mEngine.world().RegisterScene("Board", [this](engine::Scene& scene) {
      mBoard = &scene.CreateGameObject("LeaderboardController").AddComponent<LeaderboardController>();
      mBoard->SetDatabase(mDatabase.get());
      mBoard->SetFirebaseApp(&mApp);
      mBoard->SetClock([] { return kNow; });
    });
    mEngine.world().LoadSceneNow("Board");
    RunFramesUntil([this] {
      return mBoard->isInitialized() && !mBoard->isGettingTopScores() && mBoard->TopScores().size() == 20;
    });
  }
  ~Board() {
    mEngine.world().Shutdown();
    mDatabase.reset();
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
  }

  LeaderboardController& controller() { return *mBoard; }
  services::SqliteRealtimeDatabase& database() { return *mDatabase; }
  template <class Condition>
  bool RunFramesUntil(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      mEngine.RunFrame();
    }
    return true;
  }

 private:
  // Straight into the database's file through its own store, before the
  // service opens it: kBatch records a transaction (as many single writes
  // would leave them, histogram included), so that the memory and the
  // write-ahead log stay small at any board size (one transaction of a
  // million records needed about 5 GB of each; a write per record, about
  // 1,500 records a second). The records come in the order of their keys,
  // so that most rows land at the end of the file's indexes.
  void Seed(const std::filesystem::path& file) {
    constexpr int kBatch = 20000;
    const auto started = std::chrono::steady_clock::now();
    services::SqliteTreeStore store(file, 5000);
    const auto path = services::DatabasePath::Parse("all_scores");
    services::StoreError error;
    for (int first = 0; first < Records(); first += kBatch) {
      services::DatabaseValue batch = services::DatabaseValue::object();
      for (int i = first; i < std::min(first + kBatch, Records()); ++i) {
        UserScore record;
        record.UserID = PlayerId(i);
        record.Username = "Player " + std::to_string(i);
        record.UserPic = "https://pictures.example/" + record.UserID;
        record.Score = (static_cast<std::int64_t>(i) * 7919) % 1000003;  // scattered, mostly distinct
        record.Timestamp = kNow - 60;
        std::string problem;
        batch[record.UserID] = *services::ValueForStorage(record.ToDictionary(), problem);
      }
      if (!store.WriteChildren(*path, batch, error)) {
        std::fprintf(stderr, "seeding the board: %s\n", error.message.c_str());
        std::exit(1);
      }
    }
    store.Close();
    std::error_code ignored;
    std::fprintf(stderr, "seeded %d records in %.1f s (file %.0f MB)\n", Records(),
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
                 static_cast<double>(std::filesystem::file_size(file, ignored)) / 1e6);
  }

  std::filesystem::path mFolder;
  engine::HeadlessBackend mBackend;
  engine::Engine mEngine{mBackend};
  services::EmbeddedFirebaseApp mApp{services::FirebaseAppSettings{}};
  std::unique_ptr<services::SqliteRealtimeDatabase> mDatabase;
  LeaderboardController* mBoard = nullptr;
};

Board& SharedBoard() {
  static Board board;
  return board;
}

void BM_TopListRefresh(benchmark::State& state) {
  Board& board = SharedBoard();
  for (auto _ : state) {
    board.controller().RefreshScores();
    if (!board.RunFramesUntil([&] { return !board.controller().isGettingTopScores(); })) {
      state.SkipWithError("the top list never arrived");
      return;
    }
  }
  state.counters["shown"] = static_cast<double>(board.controller().TopScores().size());
}

// Rank of a player whose coins are `state.range(0)`: near the top few
// records are counted, in the middle of the table half the board. Each
// iteration ends with the rank event.
void BM_RankQuery(benchmark::State& state) {
  Board& board = SharedBoard();
  const int coins = static_cast<int>(state.range(0));
  long long reports = 0;
  const auto handler =
      board.controller().UserRankUpdated.Add([&](LeaderboardController&, const UserRankArgs&) { ++reports; });
  for (auto _ : state) {
    const long long before = reports;
    board.controller().GetCurrentUserRank(PlayerId(1), coins);
    if (!board.RunFramesUntil([&] { return reports > before; })) {
      state.SkipWithError("the rank never arrived");
      break;
    }
  }
  board.controller().UserRankUpdated.Remove(handler);
  state.counters["rank"] = static_cast<double>(board.controller().userRank());
}

// The rank's count straight from the database, without the component:
// how much of the rank's time is the service's.
void BM_RankCountWithoutTheComponent(benchmark::State& state) {
  Board& board = SharedBoard();
  const services::Query atOrAbove =
      board.database().GetReference("all_scores").OrderByChild("score").StartAt(state.range(0));
  std::int64_t counted = 0;
  for (auto _ : state) {
    bool answered = false;
    atOrAbove.GetChildrenCountAsync([&](const services::TaskResult<std::int64_t>& r) {
      counted = r.value;
      answered = true;
    });
    if (!board.RunFramesUntil([&] { return answered; })) {
      state.SkipWithError("no answer");
      break;
    }
  }
  state.counters["rank"] = static_cast<double>(counted);
}

// Reading every record at or above a score (a hundred of them near the top,
// half the board in the middle): a large ordered read.
void BM_OrderedReadAtOrAbove(benchmark::State& state) {
  Board& board = SharedBoard();
  const services::Query atOrAbove =
      board.database().GetReference("all_scores").OrderByChild("score").StartAt(state.range(0));
  std::size_t read = 0;
  for (auto _ : state) {
    bool answered = false;
    atOrAbove.GetValueAsync([&](const services::TaskResult<services::DataSnapshot>& r) {
      read = r.value.ChildrenCount();
      answered = true;
    });
    if (!board.RunFramesUntil([&] { return answered; })) {
      state.SkipWithError("no answer");
      break;
    }
  }
  state.counters["records"] = static_cast<double>(read);
}

}  // namespace

BENCHMARK(BM_RankCountWithoutTheComponent)->Arg(999000)->Arg(500000)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrderedReadAtOrAbove)->Arg(999000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TopListRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RankQuery)->Arg(999000)->Arg(500000)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
