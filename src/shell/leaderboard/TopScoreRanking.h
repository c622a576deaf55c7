#pragma once
// How records compare on the board: the best record is the highest score,
// or the lowest when the board counts lowest first (a race against time).

#include <map>
#include <string>
#include <vector>

#include "shell/leaderboard/UserScore.h"

struct TopScoreRanking {
  bool lowestFirst = false;

  // `a` ranks strictly before `b`.
  bool IsBetter(const UserScore& a, const UserScore& b) const {
    return lowestFirst ? a.Score < b.Score : a.Score > b.Score;
  }
  // Keeps the better of the player's stored record and `candidate` (the
  // stored one on a tie). True when `candidate` was stored.
  bool KeepBestOfPlayer(std::map<std::string, UserScore>& bestByUserId, const UserScore& candidate) const;
  // Best first; records of equal score keep their order.
  void SortBestFirst(std::vector<UserScore>& records) const;
  std::vector<UserScore> BestFirst(const std::map<std::string, UserScore>& bestByUserId) const;
};
