// libFuzzer target of the Hindi display conversion: any bytes, valid UTF-8 or
// not, must convert without a crash or a read outside the text (the
// sanitizers watch), always give valid UTF-8, and give the same bytes as the
// plain step-by-step conversion of the tests (tests/shell); ReplaceFirstOccurrence
// must replace exactly one occurrence or none. Built by fuzz/CMakeLists.txt.

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/PlainUnicodeToKrutidev.h"  // tests/shell
#include "shell/UnicodeToKrutidev.h"

namespace {

// Strict UTF-8: no overlongs, surrogates or values above U+10FFFF.
bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
      length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      length = 3;
      if (lead == 0xe0) low = 0xa0;
      if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      length = 4;
      if (lead == 0xf0) low = 0x90;
      if (lead == 0xf4) high = 0x8f;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xbf)) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string converted = UnicodeToKrutidev::UnicodeToKrutiDev(text);
  if (!IsValidUtf8(converted)) fuzz::Fail();
  if (UnicodeToKrutidev::UnicodeToKrutiDev(text) != converted) fuzz::Fail();  // a pure function
  if (plain_krutidev::UnicodeToKrutiDev(text) != converted) fuzz::Fail();

  // The first byte splits the rest into a source, a needle and a replacement.
  if (size < 1) return 0;
  const std::string rest = text.substr(1);
  const std::size_t findLength = data[0] % 8;
  const std::size_t replaceLength = (data[0] / 8) % 8;
  if (rest.size() < findLength + replaceLength) return 0;
  const std::string find = rest.substr(0, findLength);
  const std::string replace = rest.substr(findLength, replaceLength);
  const std::string source = rest.substr(findLength + replaceLength);
  const std::string result = UnicodeToKrutidev::ReplaceFirstOccurrence(source, find, replace);
  const std::size_t at = find.empty() ? std::string::npos : source.find(find);
  const std::string expected =
      at == std::string::npos ? source : source.substr(0, at) + replace + source.substr(at + find.size());
  if (result != expected) fuzz::Fail();
  return 0;
}
