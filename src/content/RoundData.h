#pragma once
// A round description record of the content model's file format; nothing in
// the game fills or reads it today.

#include <cstdint>
#include <string>
#include <vector>

#include "content/Question.h"

struct RoundData {
  std::string name;
  std::int32_t timeLimitInSeconds = 0;
  std::int32_t pointsAddedForCorrectAnswer = 0;
  std::vector<Question> questions;
};
