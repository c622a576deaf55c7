#include "shell/leaderboard/RoundScorePost.h"

RoundScorePost::RoundScorePost(Poster& poster) : mPoster(poster) { mListeners.On(this, &RoundScorePost::OnRoundEnded); }

// The record holds what the player has after the round (the model's coins
// and gems), not the round's own numbers.
void RoundScorePost::OnRoundEnded(const GameEvents::RoundEnded&) { mPoster.PostRoundScore(); }
