// libFuzzer target of the question-bank version document (one decimal
// integer, white space around it allowed): any body is read or refused, a
// refused body leaves the version as it was, and a version read reads the
// same from its own decimal spelling.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "content/QuizDataDAOImpl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  constexpr std::int32_t kUntouched = -424242;
  std::int32_t version = kUntouched;
  if (!QuizDataDAOImpl::ParseVersion(body, version)) {
    if (version != kUntouched) fuzz::Fail();
    return 0;
  }
  std::int32_t again = kUntouched;
  if (!QuizDataDAOImpl::ParseVersion(" " + std::to_string(version) + "\n", again) || again != version) fuzz::Fail();
  return 0;
}
