// libFuzzer target of the published remote configuration document: any body
// is read or refused with a reason; every value of a document read converts
// through the SDK's typed readings, and a whole number reads back from its
// own decimal spelling.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "services/firebase/remoteconfig/RemoteConfigDocument.h"
#include "services/firebase/remoteconfig/RemoteConfigValue.h"

using services::RemoteConfigValue;
using services::RemoteConfigValueSource;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  std::string reason;
  const std::optional<services::RemoteConfigDocument> document = services::RemoteConfigDocument::Parse(body, reason);
  if (!document) {
    if (reason.empty()) fuzz::Fail();
    return 0;
  }
  for (const auto& [key, text] : document->values) {
    const RemoteConfigValue value(key, text, RemoteConfigValueSource::Remote);
    if (value.StringValue() != text) fuzz::Fail();
    value.BooleanValue();
    const std::int64_t number = value.LongValue();
    if (number != 0 && RemoteConfigValue(key, std::to_string(number), RemoteConfigValueSource::Remote).LongValue() != number)
      fuzz::Fail();
  }
  return 0;
}
