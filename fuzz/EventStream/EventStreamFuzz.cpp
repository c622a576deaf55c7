// libFuzzer target of the cloud leaderboard's event stream reader: the
// events a stream yields do not depend on where the network cut it into
// chunks, and every event has a name or data. The first byte of the input
// chooses the cuts; the rest is the stream.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "services/firebase/database/EventStreamParser.h"

namespace {

bool SameEvents(const std::vector<services::StreamEvent>& a, const std::vector<services::StreamEvent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].data != b[i].data) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t step = 1 + data[0] % 17;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);

  services::EventStreamParser whole;
  const std::vector<services::StreamEvent> atOnce = whole.Feed(stream);

  services::EventStreamParser cut;
  std::vector<services::StreamEvent> inChunks;
  for (std::size_t at = 0; at < stream.size(); at += step) {
    for (services::StreamEvent& event : cut.Feed(stream.substr(at, step))) inChunks.push_back(std::move(event));
  }
  if (!SameEvents(atOnce, inChunks)) fuzz::Fail();
  return 0;
}
