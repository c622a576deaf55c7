#pragma once
// The leaderboard screen's part in the end of a quiz round: when it hears
// ROUND_ENDED it has the player's record posted to the shared leaderboard
// (the coins and gems the round left), or, for a player not signed in to the
// cloud, the player's rank asked for. So the round's end does not need the
// leaderboard: it announces itself, and the leaderboard screen follows.
//
// The leaderboard screen starts it with the game (LeaderboardScreen). It
// hears every ROUND_ENDED, the achievement harness's made-up rounds too;
// each posts the player's real record again. Main thread.

#include "core/GameEvents.h"

class RoundScorePost {
 public:
  // What the leaderboard screen does when a round has ended.
  class Poster {
   public:
    virtual ~Poster() = default;
    // Posts the current player's record, or, signed out, asks for the rank.
    virtual void PostRoundScore() = 0;
  };

  explicit RoundScorePost(Poster& poster);

  // Hears ROUND_ENDED from now on / no more. Both may repeat.
  void Start() { mListeners.Start(); }
  void Stop() { mListeners.Stop(); }
  bool listening() const { return mListeners.listening(); }

 private:
  void OnRoundEnded(const GameEvents::RoundEnded&);

  Poster& mPoster;
  GameEvents::Listeners mListeners;
};
