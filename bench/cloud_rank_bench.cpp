// What a player's rank costs on the cloud leaderboard. The REST interface
// has no count query, so the rank is an ordered range read of the records
// at or above the player's coins (orderBy="score"&startAt=coins), counted
// on the device: its cost grows with the number of players above. Boards of
// 1,000, 10,000 and 100,000 records on the local test server; a player near
// the top (rank 10), in the middle and at the bottom. Counters: "bytes" the
// answer's size, "records" the records that travelled. Times are wall-clock
// on loopback; over a phone's network the bytes dominate.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <optional>

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/firebase/auth/RestFirebaseAuth.h"
#include "services/firebase/cloud/LocalFirebaseServer.h"
#include "services/firebase/database/DatabaseReference.h"
#include "services/firebase/database/RestRealtimeDatabase.h"

namespace {

// A leaderboard record as the game writes it; scores 1 .. n.
cloudtest::Json Record(int i) {
  const std::string uid = "player" + std::to_string(100000 + i) + "abcdefghijklmnop";
  return {{"user_id", uid},
          {"username", "Player " + std::to_string(i)},
          {"score", i},
          {"gem1", 2},
          {"gem2", 1},
          {"gem3", 0},
          {"timestamp", 63752831940},
          {"user_photo_url", "https://lh3.googleusercontent.com/a/player" + std::to_string(i)}};
}

template <class Done>
void Pump(const Done& done) {
  while (!done()) engine::MainThreadDispatcher::Instance().RunPending();
}

class CloudBoard {
 public:
  explicit CloudBoard(int records)
      : folder(std::filesystem::temp_directory_path() /
               ("trivora-cloud-bench-" + std::to_string(::getpid()) + "-" + std::to_string(records))) {
    engine::Log::SetStderrEnabled(false);
    std::filesystem::create_directories(folder);
    cloudtest::Json all = cloudtest::Json::object();
    for (int i = 1; i <= records; ++i) all[Record(i)["user_id"].get<std::string>()] = Record(i);
    server.SetNode("all_scores", all);
    services::RestFirebaseAuth::Options authOptions;
    authOptions.apiKey = cloudtest::LocalFirebaseServer::kApiKey;
    authOptions.authUrl = server.AuthUrl();
    authOptions.tokenUrl = server.TokenUrl();
    auth = std::make_unique<services::RestFirebaseAuth>(authOptions, folder);
    bool signedIn = false;
    auth->SignInAnonymouslyAsync([&](const auto&) { signedIn = true; });
    Pump([&] { return signedIn; });
    services::RestRealtimeDatabase::Options options;
    options.url = server.DatabaseUrl();
    options.tokens = auth.get();
    database = std::make_unique<services::RestRealtimeDatabase>(options);
  }
  std::int64_t Rank(int coins) {
    std::optional<std::int64_t> rank;
    database->GetReference("all_scores")
        .OrderByChild("score")
        .StartAt(coins)
        .GetChildrenCountAsync(
            [&](const services::TaskResult<std::int64_t>& r) { rank = r.IsCompleted() ? r.value : -1; });
    Pump([&] { return rank.has_value(); });
    return *rank;
  }

  ~CloudBoard() {
    database.reset();
    auth.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder;
  cloudtest::LocalFirebaseServer server;
  std::unique_ptr<services::RestFirebaseAuth> auth;
  std::unique_ptr<services::RestRealtimeDatabase> database;
};

CloudBoard& BoardOf(int records) {
  static std::map<int, std::unique_ptr<CloudBoard>> boards;
  auto& board = boards[records];
  if (!board) board = std::make_unique<CloudBoard>(records);
  return *board;
}

// Arguments: records on the board, the player's rank.
void BM_CloudRank(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const int rank = static_cast<int>(state.range(1));
  CloudBoard& board = BoardOf(records);
  const int coins = records - rank + 1;
  const std::size_t bytesBefore = board.server.BytesServed();
  std::int64_t counted = 0;
  for (auto _ : state) counted = board.Rank(coins);
  if (counted != rank) state.SkipWithError("wrong rank");
  state.counters["bytes"] =
      static_cast<double>(board.server.BytesServed() - bytesBefore) / static_cast<double>(state.iterations());
  state.counters["records"] = static_cast<double>(counted);
}

void Cases(benchmark::internal::Benchmark* bench) {
  for (const int records : {1000, 10000, 100000})
    for (const int rank : {10, records / 2, records}) bench->Args({records, rank});
}
BENCHMARK(BM_CloudRank)->Apply(Cases)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
