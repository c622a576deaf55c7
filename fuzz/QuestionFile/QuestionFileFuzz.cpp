// libFuzzer target: any byte string given to the question-file reader either
// is refused with RecordFormatError or reads into a bank that writes back to
// a file which reads into the same bank (the writer's text is a fixed point).

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/ContentJson.h"
#include "content/QuestionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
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
