#pragma once
// A full-screen ad between two screens of the game; closable once its
// countdown has run out.

#include "services/mobileads/FullScreenAd.h"

namespace services {

class InterstitialAd : public FullScreenAd {};

}  // namespace services
