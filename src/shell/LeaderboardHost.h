#pragma once
// What the leaderboard screen asks of the rest of the game: the players'
// store, who is signed in, the main menu's counts that a stored record
// restores, the quiz score screen's rows of the players just passed, and
// the way back to the main menu.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameHost.h"
#include "services/firebase/auth/FirebaseUser.h"

class Model;
struct UserScore;

class LeaderboardHost : public GameHost {
 public:
  virtual Model* model() const = 0;
  virtual void showMainMenu() = 0;
  // The signed-in cloud user (none before sign-in), and whether the board may be written.
  virtual const std::optional<services::FirebaseUser>& SignedInCloudUser() const = 0;
  virtual bool CloudSignInDone() const = 0;
  virtual const std::string& PlayerPictureUrl() const = 0;
  // The main menu's coins and the three gem counts.
  virtual void ShowMenuCounts(std::int64_t coins, std::int64_t gem1, std::int64_t gem2, std::int64_t gem3) = 0;
  // The quiz score screen's ranking: the player climbing past `records`
  // (the two players just below, best first), at the rank known now.
  virtual void ShowPlayersPassed(const std::vector<UserScore>& records, std::int64_t currentRank) = 0;

 protected:
  ~LeaderboardHost() = default;
};
