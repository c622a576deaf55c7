#pragma once
// The bank in memory, in file order. A question file is the bare array; it
// becomes the "mAllQuizData" member of this record when it is read.

#include <vector>

#include "content/QuizData.h"

struct QuizDataList {
  std::vector<QuizData> mAllQuizData;
};
