// libFuzzer target: "players.json" contents either are refused with
// RecordFormatError or read into profiles whose written form reads back to
// the same written form.

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/ContentJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  WrapperPlayersList players;
  try {
    players = ContentJson::Parse<WrapperPlayersList>(text);
  } catch (const RecordFormatError&) {
    return 0;
  }
  const std::string written = ContentJson::Write(players);
  const std::string rewritten = ContentJson::Write(ContentJson::Parse<WrapperPlayersList>(written));
  if (written != rewritten) fuzz::Fail();
  return 0;
}
