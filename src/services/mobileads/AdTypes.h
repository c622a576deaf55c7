#pragma once
// Plain records of the mobile-ads layer, shaped like the Google Mobile Ads
// SDK's: where a banner sits, its size, the (empty) ad request, the errors
// of loading and showing, the reward of a rewarded ad, and the request
// configuration with the test devices.

#include <string>
#include <vector>

namespace services {

enum class AdFormat { Banner, Interstitial, Rewarded };

enum class AdPosition { Top, Bottom };

struct AdSize {
  int widthDp = 320;  // density-independent pixels
  int heightDp = 50;
  // The standard banner: 320 x 50.
  static constexpr AdSize Banner() { return {320, 50}; }
};

// What a load asks for; the game sends empty requests.
struct AdRequest {};

enum class AdErrorCode {
  NetworkError = 2,       // load: no network connection
  NoFill = 3,             // load: the network had no ad to give
  AdReused = 11,          // show: this full-screen ad was already shown
  NotReady = 12,          // show: the ad has not loaded
  AnotherAdShowing = 13,  // show: a full-screen ad is already on screen
};

struct AdError {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;
};

struct Reward {
  std::string type;  // what the game's operators named the reward
  double amount = 0;
};

struct RequestConfiguration {
  // Devices that receive test ads (32-character hexadecimal device ids).
  std::vector<std::string> testDeviceIds;
};

const char* AdFormatName(AdFormat format);

}  // namespace services
