#pragma once
// One key's value as the remote configuration holds it: always a text, read
// through the typed conversions the cloud SDK applies. Where the value came
// from is kept, so that callers can tell a remote value from a default.
//
// Conversions (the same as the Firebase SDKs):
//   BooleanValue: "1", "true", "t", "yes", "y", "on" (any case) are true;
//                 "0", "false", "f", "no", "n", "off" and "" are false;
//                 any other text reads as false and is warned about.
//   LongValue:    the whole text as a base-10 signed 64-bit integer
//                 ("3600", "-2", "+7"); anything else ("3600.0", "2 ",
//                 "one", out of range) reads as 0 and is warned about.
//   StringValue:  the text itself. JSON booleans and numbers of the remote
//                 document are stored in their JSON spelling ("true", "2").
// A key that is neither set remotely nor given a default is a Static value:
// "", false, 0.

#include <cstdint>
#include <string>

namespace services {

enum class RemoteConfigValueSource { Static, Default, Remote };

class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  RemoteConfigValue(std::string key, std::string text, RemoteConfigValueSource source)
      : mKey(std::move(key)), mText(std::move(text)), mSource(source) {}

  bool BooleanValue() const;
  std::int64_t LongValue() const;
  const std::string& StringValue() const { return mText; }
  RemoteConfigValueSource Source() const { return mSource; }

 private:
  std::string mKey;  // for the warnings only
  std::string mText;
  RemoteConfigValueSource mSource = RemoteConfigValueSource::Static;
};

}  // namespace services
