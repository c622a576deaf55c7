#pragma once
// One entry of the question bank: the question, its answer and the lowest
// application version that may ask it. An id names the same question in the
// English and the Hindi bank.

#include <cstdint>

#include "content/AnswerData.h"
#include "content/Question.h"

struct QuizData {
  std::int32_t mId = 0;
  Question mQuestion;
  AnswerData mAnswer;
  std::int32_t mAppVersion = 0;  // compared with engine::Application::Version()
};
