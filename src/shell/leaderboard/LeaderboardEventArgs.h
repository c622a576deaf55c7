#pragma once
// What the leaderboard's events carry to the game controller.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/leaderboard/UserScore.h"

struct UserScoreArgs {
  std::optional<UserScore> Score;  // none: no record
  std::string Message;
};

struct TopScoreArgs {
  std::int64_t StartDate = 0;        // window start, seconds since year 1 (0: the earliest)
  std::int64_t EndDate = 0;          // window end, seconds since year 1
  std::vector<UserScore> TopScores;  // best first
};

struct UserRankArgs {
  std::int64_t Rank = 0;  // 1 for the best player
};

struct InBetweenScoresArgs {
  std::vector<UserScore> InBetweenScores;  // highest score first
};
