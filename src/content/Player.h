#pragma once
// A player profile as stored in "players.json": coins, a gem counter per
// level, the level, the picture address and the ids of the questions already
// shown (in the order shown; an id may repeat).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/PlayerProgress.h"

struct Player {
  // Equal in value to Question::grade: selection uses the level as the grade.
  enum class Level : int { BEGINNER = 0, MEDIUM = 1, EXPERT = 2 };

  // The most coins (and gems of one level) a profile holds: far beyond what
  // play earns, and far enough below the 32-bit limit that adding a round's
  // pay or a board record to it never overflows.
  static constexpr std::int32_t MAX_COUNT = 999999999;

  Player() = default;
  Player(std::string name, Level level, std::string photo_url);

  // The translation key of the level ("beginner", "intermediate", "expert"),
  // or the empty text for a value outside the enumeration.
  std::string getPlayerLevelAsString() const;

  // Whether the profile is as a new player's: nothing earned (coins, gems, a
  // high score), no question shown yet, the first level. Only such a profile
  // is given the starting gems, so that a start that lost its settings never
  // resets a player's gems.
  bool IsFresh() const;

  std::string mName;  // the key; compared exactly
  std::int32_t mHighScore = 0;
  std::int32_t mGoldCoins = 0;
  std::int32_t mGem1Count = 0;  // won at BEGINNER
  std::int32_t mGem2Count = 0;  // won at MEDIUM
  std::int32_t mGem3Count = 0;  // won at EXPERT
  Level mLevel = Level::BEGINNER;
  std::string mPhoto_url;
  std::vector<std::int32_t> mQuestionsShown;
  std::optional<PlayerProgress> mProgress;  // never written to the file
};
