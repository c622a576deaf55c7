/*
 * Turns an ad format into the lower-case word used in log messages; values outside the enum give
 * "unknown".
 */
#include "services/mobileads/AdTypes.h"

namespace services {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "unknown";
}

}  // namespace services
