/*
 * Fills the leaderboard with made-up players whose ids, names, scores and gems follow from their
 * index and the number of players, with only the timestamps taken from the clock. It first starts
 * all the writes, then runs the main-thread dispatcher until each write has answered or the
 * patience runs out.
 */
#include "app/LeaderboardSeed.h"

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/firebase/database/DatabaseReference.h"
#include "services/firebase/database/RealtimeDatabase.h"
#include "shell/leaderboard/LeaderboardTime.h"
#include "shell/leaderboard/UserScore.h"

namespace app {
namespace {

constexpr std::array<const char*, 16> kNames = {
    "Aarav", "Diya", "Kabir", "Ananya", "Vihaan", "Meera", "Arjun", "Saanvi",
    "Rohan", "Ishita", "Aditya", "Kavya", "Nikhil", "Priya", "Dev", "Tara"};
constexpr auto kPatience = std::chrono::seconds(30);

}  // namespace

int SeedLeaderboard(services::RealtimeDatabase& database, int players) {
  int stored = 0, answered = 0;
  const std::int64_t now = UtcSecondsSinceYear1Now();
  for (int i = 1; i <= players; ++i) {
    UserScore score;
    score.UserID = "demo-player-" + std::to_string(i);
    // The 16 names repeat, so players after the sixteenth carry their number: player 17 is "Aarav
    // 17".
    score.Username = std::string(kNames[static_cast<size_t>(i - 1) % kNames.size()]) +
                     (i > static_cast<int>(kNames.size()) ? " " + std::to_string(i) : "");
    // A spread of boards: the first players far ahead, the rest close together.
    score.Score = 40 + (players - i) * 37 + (i * 13) % 29;
    // Integer division: of 20 players the first gets 19 / 3 = 6, 19 / 6 = 3 and 19 / 10 = 1, the
    // last none.
    score.Gem1Score = (players - i) / 3;
    score.Gem2Score = (players - i) / 6;
    score.Gem3Score = (players - i) / 10;
    // One minute apart, so no two records of a run share a timestamp.
    score.Timestamp = now - i * 60;
    database.GetReference("all_scores/" + score.UserID)
        .SetValueAsync(score.ToDictionary(), [&](const services::TaskResult<services::NoValue>& result) {
          ++answered;
          if (result.IsCompleted()) ++stored;
        });
  }
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (answered < players && std::chrono::steady_clock::now() < deadline) {
    // This thread has to run the pending callbacks itself; it sleeps only when none were waiting.
    if (engine::MainThreadDispatcher::Instance().RunPending() == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  engine::Log::Info("SeedLeaderboard: stored " + std::to_string(stored) + " of " + std::to_string(players) +
                    " demo players");
  // Failed or late writes are not counted, and main exits with 1 when this differs from the number
  // asked for.
  return stored;
}

}  // namespace app
