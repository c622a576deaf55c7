#pragma once
// The correct answer of one question: exactly the name the right map object
// shows (a state, park, river, city or peak), or for a scrambled question the
// word or words whose letters are shuffled.

#include <string>

struct AnswerData {
  std::string mAnswerText;
};
