// libFuzzer target of the achievement logs: every line of any text reads as
// a correct-answer record, a round-end record, or neither, and a record read
// is written as a line that reads back into the same line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "achievements/RightAnswerData.h"
#include "achievements/RoundEndedData.h"

namespace {

template <class Record>
void CheckLine(const std::string& line) {
  const std::optional<Record> record = Record::FromJson(line);
  if (!record) return;
  const std::string written = record->ToJson().dump();
  const std::optional<Record> reread = Record::FromJson(written);
  if (!reread || reread->ToJson().dump() != written) fuzz::Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream log(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(log, line);) {
    CheckLine<RightAnswerData>(line);
    CheckLine<RoundEndedData>(line);
  }
  return 0;
}
