// libFuzzer target of the map's files of shapes: the input's first byte picks
// the file (states, puzzle pieces, rivers, national parks), the rest is its
// text, beside a small valid map for the other files. The game's streamed
// reading must give what nlohmann's tree gives: the same map to the bit, or
// the same error.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "content/DescribeMap.h"
#include "content/MapData.h"

namespace {

const std::map<std::string, std::string>& SmallMap() {
  static const std::map<std::string, std::string> files = {
      {"map.json", R"({"background": {"minX": 0, "minY": 0, "maxX": 1, "maxY": 1}, "cameraSizeRange": [5, 22],
                      "markerPools": []})"},
      {"states.json", R"({"states": []})"},
      {"puzzle_pieces.json", R"({"pieces": []})"},
      {"rivers.json", R"({"rivers": []})"},
      {"national_parks.json", R"({"nationalParks": []})"},
  };
  return files;
}

std::string Outcome(const std::string& file, const std::string& text, MapData::Reading reading) {
  try {
    return DescribeMap(MapData::Read([&](const std::string& name) { return name == file ? text : SmallMap().at(name); },
                                     true, reading));
  } catch (const std::exception& error) {
    return std::string("error: ") + error.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kFiles[] = {"states.json", "puzzle_pieces.json", "rivers.json", "national_parks.json"};
  const std::string file = kFiles[data[0] % 4];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (Outcome(file, text, MapData::Reading::Streamed) != Outcome(file, text, MapData::Reading::Tree)) fuzz::Fail();
  return 0;
}
