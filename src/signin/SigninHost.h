#pragma once
// What the sign-in screen asks of the rest of the game: the players' store,
// the mode selection it ends on, the leaderboard's stored score of the
// signed-in player, and quitting when only a restart can help.

#include "core/GameHost.h"

class Model;

class SigninHost : public GameHost {
 public:
  // The model facade found at start-up (none before).
  virtual Model* model() const = 0;
  virtual void showChoosePlayModeMenu() = 0;
  // Asks the leaderboard for the signed-in player's stored score.
  virtual void RequestStoredUserScore() = 0;
  virtual void QuitApp() = 0;

 protected:
  ~SigninHost() = default;
};
