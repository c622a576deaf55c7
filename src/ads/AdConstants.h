#pragma once
// Constants shared by the ad classes: the log tag, the stored-settings key
// of the click time stamp, and the three enumerations the game, the manager
// and the network adapter pass to each other (stored and passed as these
// integers).

#include <string>

#include "engine/StoredSetting.h"

class AdConstants {
 public:
  // Prefix of the ad subsystem's log lines; the adapter's tag is built from it.
  static constexpr const char* TAG = "Trivora";
  // Stored setting (32-bit float): seconds from 2021-01-01 00:00:00 UTC to
  // the moment the click limit was last reached; 0 before it ever was.
  static constexpr engine::StoredSetting<float> kAdSavedTimestamp{"AD_SAVED_TIMESTAMP", 0.0f};
  static constexpr const char* AD_SAVED_TIMESTAMP = kAdSavedTimestamp.key();

  // Only BANNER, INTERSTITIAL and REWARDED_VIDEO are ever requested.
  enum class AdType { BANNER = 0, NATIVE = 1, APP_OPEN_SPLASH = 2, INTERSTITIAL = 3, REWARDED_VIDEO = 4 };
  enum class AdNetworkType { ADMOB_NETWORK = 0, FACEBOOK_AUDIENCE_NETWORK = 1 };
  enum class AdUnitStatus {
    AD_LOADED = 0,
    AD_FAILED_TO_LOAD = 1,
    AD_CLICKED = 2,
    AD_CLOSED = 3,
    AD_USER_EARNED_REWARD = 4,
    AD_FAILED_TO_SHOW = 5,
  };

  // The enumerator's own name ("BANNER", "AD_LOADED"), as the log shows it;
  // a value outside the enumeration shows as its number.
  static std::string Name(AdType type);
  static std::string Name(AdNetworkType network);
  static std::string Name(AdUnitStatus status);
};
