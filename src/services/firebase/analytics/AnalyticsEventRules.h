#pragma once
// What the analytics service accepts, checked before an event is recorded
// so that a name the cloud would silently refuse is caught on the desktop:
// event and parameter names of 1 to 40 characters, letters, digits and
// underscores, starting with a letter, not starting with a reserved prefix
// ("firebase_", "google_", "ga_"); at most 25 parameters; text values of at
// most 100 bytes (longer ones are cut at a character boundary).

#include <cstddef>
#include <string>
#include <string_view>

#include "services/firebase/analytics/AnalyticsParameter.h"

namespace services {

struct AnalyticsEventRules {
  static constexpr std::size_t kMaxNameLength = 40;
  static constexpr std::size_t kMaxParameters = 25;
  static constexpr std::size_t kMaxTextValueBytes = 100;

  // Empty when `name` is acceptable, else why not.
  static std::string NameProblem(std::string_view name);
  // `text` cut to at most kMaxTextValueBytes without splitting a UTF-8
  // character.
  static std::string CutTextValue(const std::string& text);
};

}  // namespace services
