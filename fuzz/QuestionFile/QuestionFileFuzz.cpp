// libFuzzer target: any byte string given to the question-file reader either
// is refused with RecordFormatError or reads into a bank that writes back to
// a file which reads into the same bank (the writer's text is a fixed point).
// The streamed reading of a bank is checked against nlohmann's tree: a text it
// reads must read through the tree into the same bank.

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "content/ContentJson.h"
#include "content/QuestionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<QuizDataList> streamed = ContentJson::StreamQuestionArray(text)) {
    QuizDataList tree;
    try {
      tree = ContentJson::Parse<QuizDataList>(ContentJson::WrapTopLevelArray(QuestionFile::kListMember, text));
    } catch (const RecordFormatError&) {
      fuzz::Fail();  // streamed a text the tree refuses
    }
    if (QuestionFile::Write(*streamed) != QuestionFile::Write(tree)) fuzz::Fail();
  }

  QuizDataList bank;
  try {
    bank = QuestionFile::Parse(text);
  } catch (const RecordFormatError&) {
    return 0;
  }
  const std::string written = QuestionFile::Write(bank);
  const std::string rewritten = QuestionFile::Write(QuestionFile::Parse(written));
  if (written != rewritten) fuzz::Fail();
  return 0;
}
