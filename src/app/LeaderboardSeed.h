#pragma once
// A demo board for the shared leaderboard: writes made-up players into the
// configured database so that the leaderboard screen has something to show
// on a fresh computer (`trivora --seed-leaderboard N`).

namespace services {
class RealtimeDatabase;
}

namespace app {

// Writes `players` records under "all_scores" (ids "demo-player-1" …, the
// same names and scores every time, so seeding twice replaces them). Waits
// for the writes; returns how many were stored.
int SeedLeaderboard(services::RealtimeDatabase& database, int players);

}  // namespace app
