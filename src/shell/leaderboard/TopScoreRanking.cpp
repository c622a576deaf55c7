/*
 * Reduces many records to one per player in a map keyed by user id, then lists that map in the
 * order IsBetter defines.
 */
#include "shell/leaderboard/TopScoreRanking.h"

#include <algorithm>

bool TopScoreRanking::KeepBestOfPlayer(std::map<std::string, UserScore>& bestByUserId,
                                       const UserScore& candidate) const {
  // try_emplace leaves an existing entry untouched, so `stored` is then the old record to compare
  // with.
  const auto [stored, inserted] = bestByUserId.try_emplace(candidate.UserID, candidate);
  if (inserted) return true;
  if (!IsBetter(candidate, stored->second)) return false;
  stored->second = candidate;
  return true;
}

void TopScoreRanking::SortBestFirst(std::vector<UserScore>& records) const {
  std::stable_sort(records.begin(), records.end(),
                   [this](const UserScore& a, const UserScore& b) { return IsBetter(a, b); });
}

// The map is walked in user id order and the sort is stable, so equal scores come out by ascending
// user id.
std::vector<UserScore> TopScoreRanking::BestFirst(const std::map<std::string, UserScore>& bestByUserId) const {
  std::vector<UserScore> records;
  records.reserve(bestByUserId.size());
  for (const auto& [userId, record] : bestByUserId) records.push_back(record);
  SortBestFirst(records);
  return records;
}
