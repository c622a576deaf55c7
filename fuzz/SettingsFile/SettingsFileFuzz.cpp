// libFuzzer target of the settings store: any "settings.json" opens (a file
// that is not a JSON object is moved aside and the store starts empty), and
// after the next change the file written reads back into the same values
// for every key the input held, and the changed key.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/Settings.h"

namespace {

bool SameValue(const engine::Settings& a, const engine::Settings& b, const std::string& key) {
  return a.HasKey(key) == b.HasKey(key) && a.GetInt(key, -12345) == b.GetInt(key, -12345) &&
         a.GetFloat(key, -1.5f) == b.GetFloat(key, -1.5f) && a.GetString(key, "\x01") == b.GetString(key, "\x01");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path file = fuzz::ScratchFile(engine::Settings::kFileName, text);

  engine::Settings opened(file);
  opened.SetInt("FUZZ_CHANGED", 7);
  const engine::Settings reopened(file);
  if (reopened.GetInt("FUZZ_CHANGED") != 7) fuzz::Fail();

  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_object()) {
    for (const auto& [key, value] : document.items())
      if (!SameValue(opened, reopened, key)) fuzz::Fail();
  }
  return 0;
}
