#pragma once
// The question store as the model facade sees it.

#include <vector>

#include "content/QuizData.h"

class QuizDataDAO {
 public:
  virtual ~QuizDataDAO() = default;

  // The bank in memory itself, in file order (not a copy).
  virtual std::vector<QuizData>& getAllQuizData() = 0;
  // Starts the version check and the downloads; returns at once.
  virtual void refreshQuizData() = 0;
  // Switches to language `lang` (0 English, other Hindi) and loads its bank.
  virtual void LanguageChangedListener(int lang) = 0;
};
