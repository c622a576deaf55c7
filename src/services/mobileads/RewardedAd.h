#pragma once
// A full-screen ad that earns the player a reward (onUserEarnedReward) when
// watched to its end; closing it earlier earns nothing.

#include "services/mobileads/FullScreenAd.h"

namespace services {

class RewardedAd : public FullScreenAd {};

}  // namespace services
