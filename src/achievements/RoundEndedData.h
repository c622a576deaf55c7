#pragma once
// One finished quiz round, as a line of "ROUND_ENDED_DATA": one compact JSON
// object with "mNumOfCorrectAns", "mGrade", "mLivesRemaining",
// "mHintsUsedCount", "mAnswerUsedCount", "mTimeRemaining",
// "mIsLevelIncreased", "mIsLevelDecreased" in this order. mDateTime is kept
// in memory only (no rule reads it); the level flags are never set.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/Question.h"

struct RoundEndedData {
  std::chrono::system_clock::time_point mDateTime{};  // when the listener filled it
  int mNumOfCorrectAns = 0;                           // of ten questions
  Question::grade mGrade = Question::grade::LEVEL_1;  // the player's level before the round's change
  int mLivesRemaining = 0;
  int mHintsUsedCount = 0;
  int mAnswerUsedCount = 0;
  float mTimeRemaining = 0;  // seconds left on the round's clock
  bool mIsLevelIncreased = false;
  bool mIsLevelDecreased = false;

  // The members in declaration order.
  nlohmann::ordered_json ToJson() const;
  // Members that are missing keep their defaults; none when the line is not
  // a JSON object or a member has the wrong type.
  static std::optional<RoundEndedData> FromJson(std::string_view line);
  // The same through the full JSON parser: what FromJson falls back on for
  // lines its quick reader does not take, and what it must always agree with.
  static std::optional<RoundEndedData> FromJsonTree(const std::string& line);
};
