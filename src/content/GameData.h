#pragma once
// A snapshot record of all questions and players. Part of the content model's
// file format; nothing in the game fills or reads it today.

#include <vector>

#include "content/Player.h"
#include "content/QuizData.h"

struct GameData {
  std::vector<QuizData> mAllAvailableQuestions;
  std::vector<Player> mAllPlayers;
};
