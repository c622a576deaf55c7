#pragma once
// A banner: a strip of the given size at a fixed place on the screen. As in
// the SDK, a loaded banner is on screen unless it has been hidden; Show()
// and Hide() only change whether it is drawn, from any thread.

#include "services/mobileads/MobileAd.h"

namespace services {

class BannerView : public MobileAd {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual AdPosition Position() const = 0;
  virtual AdSize Size() const = 0;
};

}  // namespace services
