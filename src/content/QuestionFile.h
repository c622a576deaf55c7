#pragma once
// A question file: UTF-8 JSON whose top level is an array of QuizData
// objects. The array is wrapped as the "mAllQuizData" member before it is
// read. A file that holds no entry is refused like a malformed one: the game
// must never start a round from an empty bank.

#include <string>
#include <string_view>

#include "content/QuizDataList.h"

class QuestionFile {
 public:
  static constexpr const char* kListMember = "mAllQuizData";

  // RecordFormatError (ContentJson.h) when the text is not a question file.
  static QuizDataList Parse(std::string_view text);
  // The bare array, compact, members in declaration order.
  static std::string Write(const QuizDataList& bank);
};
