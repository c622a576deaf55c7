/*
 * Converts the kept text anew at each read, so a value that does not convert logs its warning each
 * time and yields false or 0.
 */
#include "services/firebase/remoteconfig/RemoteConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "engine/Log.h"

namespace services {
namespace {

std::string LowerCased(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // may hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

constexpr std::array<const char*, 6> kTrueTexts = {"1", "true", "t", "yes", "y", "on"};
// The empty text is listed so that an unset key reads as false without a warning.
constexpr std::array<const char*, 7> kFalseTexts = {"0", "false", "f", "no", "n", "off", ""};

}  // namespace

bool RemoteConfigValue::BooleanValue() const {
  const std::string lower = LowerCased(mText);
  for (const char* text : kTrueTexts)
    if (lower == text) return true;
  for (const char* text : kFalseTexts)
    if (lower == text) return false;
  engine::Log::Warning("RemoteConfig: the value of \"" + mKey + "\" is not a boolean; reading false");
  return false;
}

std::int64_t RemoteConfigValue::LongValue() const {
  // from_chars takes no leading '+', which the SDKs accept.
  const char* begin = mText.data();
  const char* end = mText.data() + mText.size();
  // "+7" loses its sign and reads as 7. "+-7" keeps the plus, so from_chars rejects it instead of
  // reading -7.
  if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
  std::int64_t value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // "3600.0" parses as 3600 but stops at the point, short of the end, so it is refused.
  if (mText.empty() || error != std::errc() || stop != end) {
    if (mSource != RemoteConfigValueSource::Static)
      engine::Log::Warning("RemoteConfig: the value of \"" + mKey + "\" is not a whole number; reading 0");
    return 0;
  }
  return value;
}

}  // namespace services
