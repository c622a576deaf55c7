#pragma once
// A headless engine with one LeaderboardController on the embedded realtime
// database over a file in a temporary folder. Frames run until a condition
// holds (bounded by wall time, since the database answers from its worker
// thread); every event the component raises is written into a journal with
// the frame it was raised in.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "services/firebase/app/EmbeddedFirebaseApp.h"
#include "services/firebase/database/DatabaseReference.h"
#include "services/firebase/database/DatabaseTestSupport.h"
#include "services/firebase/database/SqliteRealtimeDatabase.h"
#include "shell/leaderboard/LeaderboardController.h"

namespace leaderboardtest {

// Long enough for a loaded machine; a wait that runs out is a failure.
constexpr std::chrono::seconds kWaitLimit{10};
// The fixed "now" of the tests: 2021-04-01 00:00 in seconds since year 1.
constexpr std::int64_t kNow = 63752832000;

// Runs the engine's frames until `done()` holds; false when the wait ran out.
template <class Condition>
bool RunEngineFramesUntil(engine::Engine& engine, Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.RunFrame();
    std::this_thread::yield();
  }
  return true;
}

// A record as the game writes it, posted a minute before kNow.
inline services::DatabaseValue Record(const std::string& userId, std::int64_t score,
                                      std::int64_t timestamp = kNow - 60) {
  return {{"user_id", userId},
          {"username", "Player " + userId},
          {"score", score},
          {"gem1", 2},
          {"gem2", 1},
          {"gem3", 0},
          {"timestamp", timestamp},
          {"user_photo_url", "https://pictures.example/" + userId}};
}

inline UserScore Post(const std::string& userId, std::int64_t score) {
  UserScore post;
  post.UserID = userId;
  post.Username = "Player " + userId;
  post.UserPic = "https://pictures.example/" + userId;
  post.Score = score;
  post.Gem1Score = 3;
  post.Timestamp = kNow - 1;
  return post;
}

inline std::vector<std::string> UserIds(const std::vector<UserScore>& records) {
  std::vector<std::string> ids;
  for (const UserScore& record : records) ids.push_back(record.UserID);
  return ids;
}

// The database tests' temporary folder and embedded database on a file in it.
using dbtest::OpenDatabase;
using dbtest::TempFolder;

struct JournalEntry {
  long long frame;
  std::string event;  // "ScoreAdded", "UserRankUpdated", ...
};

struct BoardOptions {
  bool failOperations = false;
  bool readsIncomplete = false;
  services::DependencyStatus dependencies = services::DependencyStatus::Available;
};

class LeaderboardTest : public ::testing::Test {
 protected:
  LeaderboardTest() { engine::Log::SetStderrEnabled(false); }
  ~LeaderboardTest() override { engine::Log::SetStderrEnabled(true); }
  void TearDown() override { engine.world().Shutdown(); }

  // Opens the database and loads a scene with the component on the object
  // "LeaderboardController"; `configure` runs before it is enabled.
  void StartBoard(BoardOptions options = {}, const std::function<void(LeaderboardController&)>& configure = {}) {
    if (!database) database = OpenDatabase(file, options.failOperations, options.readsIncomplete);
    services::FirebaseAppSettings settings;
    settings.reportedStatus = options.dependencies;
    firebaseApp = std::make_unique<services::EmbeddedFirebaseApp>(settings);
    engine.world().RegisterScene("Board", [&](engine::Scene& scene) {
      engine::GameObject& object = scene.CreateGameObject("LeaderboardController");
      board = &object.AddComponent<LeaderboardController>();
      board->SetEnabled(false);  // the game enables it once its handlers are in
      board->SetDatabase(database.get());
      board->SetFirebaseApp(firebaseApp.get());
      board->SetClock([] { return kNow; });
      if (configure) configure(*board);
      Listen(*board);
      board->SetEnabled(true);
    });
    engine.world().LoadSceneNow("Board");
  }
  // Starts the board and runs frames until its first top list arrived.
  void StartBoardAndWaitForTopList(BoardOptions options = {},
                                   const std::function<void(LeaderboardController&)>& configure = {}) {
    StartBoard(options, configure);
    ASSERT_TRUE(RunFramesUntil([&] { return !topScores.empty() && !board->isGettingTopScores(); }));
    for (int i = 0; i < 2; ++i) engine.RunFrame();  // the last batch's report is due at most one frame later
  }

  void Listen(LeaderboardController& controller) {
    controller.ScoreAdded.Add([this](LeaderboardController&, const UserScoreArgs& args) {
      Note("ScoreAdded");
      scoresAdded.push_back(args);
    });
    controller.UserScoreUpdated.Add([this](LeaderboardController&, const UserScoreArgs& args) {
      Note("UserScoreUpdated");
      userScores.push_back(args);
    });
    controller.TopScoresUpdated.Add([this](LeaderboardController&, const TopScoreArgs& args) {
      Note("TopScoresUpdated");
      topScores.push_back(args);
    });
    controller.InBetweenScoresUpdated.Add([this](LeaderboardController&, const InBetweenScoresArgs& args) {
      Note("InBetweenScoresUpdated");
      inBetween.push_back(args);
    });
    controller.UserRankUpdated.Add([this](LeaderboardController&, const UserRankArgs& args) {
      Note("UserRankUpdated");
      ranks.push_back(args.Rank);
    });
    controller.FirebaseInitialized.Add(
        [this](LeaderboardController&, const NoEventArgs&) { Note("FirebaseInitialized"); });
  }

  // Runs frames until `done()` holds; false when the wait ran out.
  template <class Condition>
  bool RunFramesUntil(Condition done) {
    return RunEngineFramesUntil(engine, done);
  }
  // Every request made so far has been answered and its answer stored (not
  // yet reported): the worker answers in order, so once a marker read asked
  // after them is back, theirs have been handed over before it.
  void WaitUntilEarlierRequestsAnswered() {
    bool markerBack = false;
    database->GetReference("marker").GetValueAsync([&](const auto&) { markerBack = true; });
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!markerBack && std::chrono::steady_clock::now() < deadline) {
      engine::MainThreadDispatcher::Instance().RunPending();
      std::this_thread::yield();
    }
    ASSERT_TRUE(markerBack) << "the database never answered";
  }
  // Runs `frames` more frames (after a round trip), so that a report that
  // was going to come would have come.
  void SettleFrames(int frames = 10) {
    WaitUntilEarlierRequestsAnswered();
    for (int i = 0; i < frames; ++i) engine.RunFrame();
  }

  services::SqliteRealtimeDatabase& Database() {
    if (!database) database = OpenDatabase(file);
    return *database;
  }
  // Writes directly to the database, outside the component.
  void Write(const std::string& path, const services::DatabaseValue& value) {
    Database();
    std::optional<services::TaskResult<services::NoValue>> result;
    database->GetReference(path).SetValueAsync(value, [&](const auto& r) { result = r; });
    ASSERT_TRUE(RunFramesUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->IsCompleted()) << result->error;
  }
  // Writes `count` records u1..uN with scores 10, 20, ... at once.
  void SeedPlayers(int count) {
    services::DatabaseValue all = services::DatabaseValue::object();
    for (int i = 1; i <= count; ++i) all["u" + std::to_string(i)] = Record("u" + std::to_string(i), 10 * i);
    Write("all_scores", all);
  }
  services::DataSnapshot ReadNode(const std::string& path) {
    std::optional<services::TaskResult<services::DataSnapshot>> result;
    Database().GetReference(path).GetValueAsync([&](const auto& r) { result = r; });
    EXPECT_TRUE(RunFramesUntil([&] { return result.has_value(); }));
    return result ? result->value : services::DataSnapshot();
  }

  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const JournalEntry& entry : journal) names.push_back(entry.event);
    return names;
  }
  void Note(const std::string& event) { journal.push_back({engine.time().frameCount, event}); }

  engine::ScopedLogCapture log;
  engine::HeadlessBackend backend;
  engine::Engine engine{backend};
  TempFolder folder;
  std::filesystem::path file = folder.Path() / "board.sqlite";
  // After the engine: goes first, so its cancelled work is discarded with the engine.
  std::unique_ptr<services::SqliteRealtimeDatabase> database;
  std::unique_ptr<services::EmbeddedFirebaseApp> firebaseApp;
  LeaderboardController* board = nullptr;

  std::vector<JournalEntry> journal;
  std::vector<UserScoreArgs> scoresAdded;
  std::vector<UserScoreArgs> userScores;
  std::vector<TopScoreArgs> topScores;
  std::vector<InBetweenScoresArgs> inBetween;
  std::vector<std::int64_t> ranks;
};

}  // namespace leaderboardtest
