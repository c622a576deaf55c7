#pragma once
// The working part of the house-ad network: the ads created so far, their
// loads (finished by Update() once the configured delay has passed on the
// clock), what is on screen, the countdown of the full-screen ad, and the
// thread on which every ad event is raised.
//
// Threads: LoadAd, ShowFullScreen, Update, Close and the clicks come from
// the main thread (they read the clock); banner show/hide, Destroy, the
// subscriptions and the reads may come from any thread, event handlers
// included. Events are raised on the event thread with no lock of the
// server held, so handlers may call back into it; while an ad's handlers
// run, Destroy() of that ad waits for them, and after it returns they never
// run again.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/Task.h"
#include "services/mobileads/AdEventHandlers.h"
#include "services/mobileads/AdEventThread.h"
#include "services/mobileads/AdTypes.h"
#include "services/mobileads/HouseAdCreative.h"
#include "services/mobileads/HouseAdScreen.h"
#include "services/mobileads/MobileAdsSettings.h"

namespace services {

// Seconds on any steady time line; read on the main thread only.
using HouseAdClock = std::function<double()>;

class HouseAdServer {
 public:
  HouseAdServer(HouseAdSettings settings, HouseAdClock clock);
  ~HouseAdServer();
  HouseAdServer(const HouseAdServer&) = delete;
  HouseAdServer& operator=(const HouseAdServer&) = delete;

  void Initialize(TaskCallback<NoValue> done);
  void SetRequestConfiguration(const RequestConfiguration& configuration);
  RequestConfiguration GetRequestConfiguration() const;
  const std::string& DeviceId() const { return mDeviceId; }

  int CreateAd(AdFormat format, const std::string& adUnitId, AdPosition position, AdSize size = AdSize::Banner());
  void AddEventHandlers(int ad, AdEventHandlers handlers);
  void LoadAd(int ad);
  void SetBannerHidden(int ad, bool hidden);
  void ShowFullScreen(int ad);
  bool IsLoaded(int ad) const;
  void Destroy(int ad);

  void Update();
  HouseAdScreen Screen() const;
  bool Close();
  bool ClickBanner();
  bool ClickFullScreenAd();

  bool WaitUntilEventsRaised(std::chrono::milliseconds timeout) { return mEvents.WaitUntilIdle(timeout); }
  // Destroys every ad and stops the event thread (events not raised yet are dropped).
  void Shutdown();

  // A stable 32-digit upper-case hexadecimal id for a device model.
  static std::string DeviceIdForModel(const std::string& model);

 private:
  enum class State { Idle, Loading, Loaded, Showing, Shown, FailedToLoad };

  // Shared with the event thread: the raising lock keeps Destroy() out
  // while handlers run (recursive: a handler may destroy its own ad).
  struct Subscribers {
    std::recursive_mutex raising;
    bool destroyed = false;
    std::vector<AdEventHandlers> handlers;
  };

  struct Ad {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdPosition position = AdPosition::Top;
    AdSize size;  // banner only
    State state = State::Idle;
    double loadDueAtSeconds = 0;
    bool hidden = false;  // banner only
    bool testAd = false;
    HouseAdCreative creative;
    std::shared_ptr<Subscribers> subscribers = std::make_shared<Subscribers>();
  };

  struct OnScreen {
    int ad = 0;
    double shownAtSeconds = 0;
    double durationSeconds = 0;
    bool rewardEarned = false;
  };

  using Raise = std::function<void(const AdEventHandlers&)>;
  // Posts an event of `ad` to the event thread. Call with mMutex held, so
  // that events leave in the order in which they happened.
  void RaiseLocked(const Ad& ad, Raise raise);
  void RaiseFailedToShowLocked(const Ad& ad, AdErrorCode code, const std::string& message);
  double SecondsLeftLocked() const;
  const Ad* VisibleBannerLocked() const;
  bool IsTestDeviceLocked() const;

  const HouseAdSettings mSettings;
  const HouseAdClock mClock;
  const std::string mDeviceId;

  mutable std::mutex mMutex;
  std::map<int, Ad> mAds;  // by number, in creation order
  int mNextAdNumber = 1;
  std::size_t mNextCreative = 0;
  RequestConfiguration mRequestConfiguration;
  std::optional<OnScreen> mOnScreen;
  double mNowSeconds = 0;  // the clock at the last main-thread call
  bool mShutDown = false;

  AdEventThread mEvents;  // last: stopped first, while the rest still exists
};

}  // namespace services
