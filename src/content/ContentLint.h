#pragma once
// The content lint (`trivora --lint-content`): checks that the two question
// banks, the translation tables, the map and the place catalogues fit
// together — the banks read, share their ids, hold the first-round ids and
// enough questions of every grade for the running version, every drag
// question names a packaged character picture, every answer is the shown
// name of a place the player can pick for its label, and every translation
// key the game's code or data uses has a text in both languages.

#include <ostream>
#include <string>
#include <vector>

#include "content/LintContent.h"
#include "content/QuizDataList.h"

struct LintProblem {
  std::string where;  // "quizData_Hindi: entry 466", "localization/Hindi.json", ...
  std::string message;
};

class ContentLint {
 public:
  // The fixed ids of a player's first round.
  static const std::vector<int>& FirstRoundIds();
  // The text keys the game's code passes to the translation lookup.
  static const std::vector<std::string>& CodeTranslationKeys();

  static constexpr int kMinimumEntries = 300;
  static constexpr int kMinimumAskablePerGrade = 90;  // with mAppVersion <= the running version
  static constexpr int kMinimumDroppablePerGrade = 12;
  static constexpr int kMinimumScrambledPerGrade = 10;
  // The letter tiles of a scrambled answer's row (its first two words).
  static constexpr int kMaximumScrambledTiles = 14;

  static constexpr int kQuestionsPerRound = 10;  // what one round asks of a grade

  static std::vector<LintProblem> Check(const LintContent& content);
  // Whether `bank` (a downloaded copy) can stand in for the shipped one of its
  // language: it reads, every entry is a question the quiz can ask (grade,
  // type, character with its picture, label in range; a question text; an
  // answer that is the shown name of a place of its label on the map), and
  // every grade holds enough entries askable by the running version for a
  // round. The banks' own problems only; `surroundings` supplies the map,
  // the catalogues, the tables and the pictures (its banks are not read).
  // `parsed`, when given, is the bank's text already read (QuestionFile::Parse),
  // so that a caller who needs the questions anyway reads them once.
  static std::vector<LintProblem> CheckPlayableBank(const LintContent& surroundings, const LintBank& bank,
                                                    const QuizDataList* parsed = nullptr);
  // Entry counts of a bank per grade, type and label (askable entries only).
  static std::string Summary(const LintContent& content);
};

// Checks the shipped content, prints every problem (one line each) and a
// summary of the banks; returns 0 when there is no problem, 1 otherwise.
int RunContentLint(std::ostream& out);
