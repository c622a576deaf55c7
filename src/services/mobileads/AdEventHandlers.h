#pragma once
// The events of one ad, as the SDK raises them. They arrive on a thread of
// the ad network's choosing, never the main thread: a handler that changes
// game state hands the work to the main thread itself (MainThreadDispatcher
// or services::CompleteOnMainThread). Handlers left empty are not called.
//
//   onAdLoaded              the ad has loaded and may be shown
//   onAdFailedToLoad        the load failed (AdError::message says why)
//   onAdOpening             the ad took the screen (full-screen), or the
//                           player tapped the banner
//   onAdClosed              the player closed the ad and is back in the game
//   onAdLeavingApplication  the player followed the ad
//   onAdFailedToShow        a full-screen ad could not be shown
//   onUserEarnedReward      a rewarded ad was watched to its end

#include <functional>

#include "services/mobileads/AdTypes.h"

namespace services {

struct AdEventHandlers {
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;
  std::function<void()> onAdLeavingApplication;
  std::function<void(const AdError&)> onAdFailedToShow;
  std::function<void(const Reward&)> onUserEarnedReward;
};

}  // namespace services
