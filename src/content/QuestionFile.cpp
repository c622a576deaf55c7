#include "content/QuestionFile.h"

#include "content/ContentJson.h"

QuizDataList QuestionFile::Parse(std::string_view text) {
  // The streamed reading is several times faster; the tree reads what it
  // declines, and says why a file does not read.
  std::optional<QuizDataList> streamed = ContentJson::StreamQuestionArray(text);
  QuizDataList bank = streamed ? std::move(*streamed)
                               : ContentJson::Parse<QuizDataList>(ContentJson::WrapTopLevelArray(kListMember, text));
  if (bank.mAllQuizData.empty()) throw RecordFormatError("it holds no question");
  return bank;
}

std::string QuestionFile::Write(const QuizDataList& bank) {
  nlohmann::ordered_json j;
  to_json(j, bank);
  return j[kListMember].dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
