/*
 * Turns the ad enumerations into the text that log lines show. Each overload switches over its
 * enumerators and leaves other integers to the conversion after the switch.
 */
#include "ads/AdConstants.h"

std::string AdConstants::Name(AdType type) {
  // There is no default label, so a compiler can warn when a new enumerator has no case here.
  switch (type) {
    case AdType::BANNER:
      return "BANNER";
    case AdType::NATIVE:
      return "NATIVE";
    case AdType::APP_OPEN_SPLASH:
      return "APP_OPEN_SPLASH";
    case AdType::INTERSTITIAL:
      return "INTERSTITIAL";
    case AdType::REWARDED_VIDEO:
      return "REWARDED_VIDEO";
  }
  // Reached only by a value that is no enumerator: 7 cast to AdType gives "7".
  return std::to_string(static_cast<int>(type));
}

std::string AdConstants::Name(AdNetworkType network) {
  switch (network) {
    case AdNetworkType::ADMOB_NETWORK:
      return "ADMOB_NETWORK";
    case AdNetworkType::FACEBOOK_AUDIENCE_NETWORK:
      return "FACEBOOK_AUDIENCE_NETWORK";
  }
  return std::to_string(static_cast<int>(network));
}

std::string AdConstants::Name(AdUnitStatus status) {
  switch (status) {
    case AdUnitStatus::AD_LOADED:
      return "AD_LOADED";
    case AdUnitStatus::AD_FAILED_TO_LOAD:
      return "AD_FAILED_TO_LOAD";
    case AdUnitStatus::AD_CLICKED:
      return "AD_CLICKED";
    case AdUnitStatus::AD_CLOSED:
      return "AD_CLOSED";
    case AdUnitStatus::AD_USER_EARNED_REWARD:
      return "AD_USER_EARNED_REWARD";
    case AdUnitStatus::AD_FAILED_TO_SHOW:
      return "AD_FAILED_TO_SHOW";
  }
  return std::to_string(static_cast<int>(status));
}
