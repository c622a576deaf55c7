/*
 * Keeps the state of the house ads under one mutex and moves each from loading to loaded or
 * failed, and a full-screen ad on to showing and shown. LoadAd only sets a due time; Update
 * finishes the load and grants rewards. Events are posted to the event thread, which calls the
 * handlers without mMutex but under a lock of the ad's own, so a handler can call back into the
 * server. Stored time never runs backwards, since each reading is combined with std::max.
 */
#include "services/mobileads/HouseAdServer.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "engine/Application.h"
#include "engine/Log.h"

namespace services {
namespace {

bool SameDeviceId(const std::string& a, const std::string& b) {
  // Sizes are compared first because this form of std::equal would otherwise read past the end of
  // a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::toupper(x) == std::toupper(y);
         });
}

// 64-bit FNV-1a; the unsigned multiplication wraps by definition. The basis is a parameter so that
// one text can give two different hashes, and an empty text returns it unchanged.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t basis) {
  std::uint64_t hash = basis;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string Describe(AdFormat format, const std::string& adUnitId) {
  return std::string(AdFormatName(format)) + " ad " + adUnitId;
}

}  // namespace

// mDeviceId is computed from mSettings, not from the moved-from parameter, so mSettings must stay
// declared before it.
HouseAdServer::HouseAdServer(HouseAdSettings settings, HouseAdClock clock)
    : mSettings(std::move(settings)),
      mClock(std::move(clock)),
      mDeviceId(mSettings.deviceId.empty() ? DeviceIdForModel(engine::Application::DeviceModel())
                                           : mSettings.deviceId) {}

HouseAdServer::~HouseAdServer() { Shutdown(); }

// Joins two 64-bit hashes of the model, 16 zero-padded digits each; the 33rd character is the
// terminator. The result depends on the model alone, so two devices of the same model share an id.
std::string HouseAdServer::DeviceIdForModel(const std::string& model) {
  char id[33];
  std::snprintf(id, sizeof id, "%016llX%016llX", static_cast<unsigned long long>(Fnv1a(model, 0xcbf29ce484222325ull)),
                static_cast<unsigned long long>(Fnv1a(model, 0x84222325cbf29ce4ull)));
  return id;
}

void HouseAdServer::Initialize(TaskCallback<NoValue> done) {
  const std::string deviceId = mDeviceId;
  // Started on the event thread, as the SDK starts on its own thread.
  mEvents.Post([done = std::move(done), deviceId]() mutable {
    engine::Log::Info("HouseAds: initialised; to get test ads on this device, add its test id " + deviceId);
    CompleteOnMainThread(std::move(done), TaskResult<NoValue>::Success({}));
  });
}

void HouseAdServer::SetRequestConfiguration(const RequestConfiguration& configuration) {
  std::lock_guard lock(mMutex);
  mRequestConfiguration = configuration;
}

RequestConfiguration HouseAdServer::GetRequestConfiguration() const {
  std::lock_guard lock(mMutex);
  return mRequestConfiguration;
}

// The caller holds mMutex.
bool HouseAdServer::IsTestDeviceLocked() const {
  return std::any_of(mRequestConfiguration.testDeviceIds.begin(), mRequestConfiguration.testDeviceIds.end(),
                     [this](const std::string& id) { return SameDeviceId(id, mDeviceId); });
}

int HouseAdServer::CreateAd(AdFormat format, const std::string& adUnitId, AdPosition position, AdSize size) {
  std::lock_guard lock(mMutex);
  // Numbers only grow, so the number of a destroyed ad finds nothing later, and the highest number
  // is the newest ad.
  const int number = mNextAdNumber++;
  if (mShutDown) return number;  // an ad that does nothing
  Ad& ad = mAds[number];
  ad.format = format;
  ad.adUnitId = adUnitId;
  ad.position = position;
  ad.size = size;
  return number;
}

void HouseAdServer::AddEventHandlers(int ad, AdEventHandlers handlers) {
  std::shared_ptr<Subscribers> subscribers;
  {
    std::lock_guard lock(mMutex);
    const auto found = mAds.find(ad);
    if (found == mAds.end()) return;
    subscribers = found->second.subscribers;
  }
  // Taken only after mMutex is released: a running handler holds this lock and may be waiting for
  // mMutex itself.
  std::lock_guard raising(subscribers->raising);
  subscribers->handlers.push_back(std::move(handlers));
}

// Called with mMutex held. The event captures the shared subscriber list, not the ad, so the ad
// may be erased before the event runs. The list is read at that moment, so handlers added after
// the post are called too.
void HouseAdServer::RaiseLocked(const Ad& ad, Raise raise) {
  mEvents.Post([subscribers = ad.subscribers, raise = std::move(raise)] {
    std::lock_guard raising(subscribers->raising);
    if (subscribers->destroyed) return;
    const std::vector<AdEventHandlers> handlers = subscribers->handlers;  // a handler may subscribe more
    for (const AdEventHandlers& handler : handlers) {
      raise(handler);
      if (subscribers->destroyed) return;  // destroyed by a handler
    }
  });
}

void HouseAdServer::RaiseFailedToShowLocked(const Ad& ad, AdErrorCode code, const std::string& message) {
  engine::Log::Warning("HouseAds: " + Describe(ad.format, ad.adUnitId) + " failed to show: " + message);
  RaiseLocked(ad, [error = AdError{code, message}](const AdEventHandlers& h) {
    if (h.onAdFailedToShow) h.onAdFailedToShow(error);
  });
}

void HouseAdServer::LoadAd(int number) {
  // Read before locking, so the supplied clock function never runs under mMutex.
  const double now = mClock();
  std::lock_guard lock(mMutex);
  mNowSeconds = std::max(mNowSeconds, now);
  const auto found = mAds.find(number);
  if (found == mAds.end()) return;
  Ad& ad = found->second;
  if (ad.state == State::Showing) {
    engine::Log::Warning("HouseAds: " + Describe(ad.format, ad.adUnitId) + " is on screen; the load is ignored");
    return;
  }
  // Any state but Showing starts over: a loaded banner leaves the screen until the new load
  // finishes, and a load already under way gets a new due time.
  ad.state = State::Loading;
  // At a stored time of 12.0 with a delay of 1.5, the load is due at 13.5 and finishes in the
  // first Update from then on.
  ad.loadDueAtSeconds = mNowSeconds + std::max(0.0, mSettings.loadDelaySeconds);
  // Decided at load time, so a changed request configuration affects later loads only.
  ad.testAd = IsTestDeviceLocked();
}

void HouseAdServer::SetBannerHidden(int number, bool hidden) {
  std::lock_guard lock(mMutex);
  const auto found = mAds.find(number);
  if (found != mAds.end()) found->second.hidden = hidden;
}

void HouseAdServer::ShowFullScreen(int number) {
  const double now = mClock();
  std::lock_guard lock(mMutex);
  mNowSeconds = std::max(mNowSeconds, now);
  const auto found = mAds.find(number);
  if (found == mAds.end() || found->second.format == AdFormat::Banner) return;
  Ad& ad = found->second;
  // The order of the checks picks the error: another ad on screen is reported first, even if this
  // one never loaded. An ad that is itself on screen passes here and is reported as reused.
  if (mOnScreen && mOnScreen->ad != number)
    return RaiseFailedToShowLocked(ad, AdErrorCode::AnotherAdShowing, "Another ad is already on screen.");
  if (ad.state == State::Showing || ad.state == State::Shown)
    return RaiseFailedToShowLocked(ad, AdErrorCode::AdReused, "The ad has already been shown.");
  if (ad.state != State::Loaded) return RaiseFailedToShowLocked(ad, AdErrorCode::NotReady, "The ad is not ready.");

  ad.state = State::Showing;
  const double duration = ad.format == AdFormat::Rewarded ? mSettings.rewardedSeconds : mSettings.interstitialSeconds;
  mOnScreen = OnScreen{number, mNowSeconds, std::max(0.0, duration), false};
  engine::Log::Info("HouseAds: showing " + Describe(ad.format, ad.adUnitId));
  RaiseLocked(ad, [](const AdEventHandlers& h) {
    if (h.onAdOpening) h.onAdOpening();
  });
}

bool HouseAdServer::IsLoaded(int number) const {
  std::lock_guard lock(mMutex);
  const auto found = mAds.find(number);
  return found != mAds.end() && found->second.state == State::Loaded;
}

void HouseAdServer::Destroy(int number) {
  std::shared_ptr<Subscribers> subscribers;
  {
    std::lock_guard lock(mMutex);
    const auto found = mAds.find(number);
    if (found == mAds.end()) return;
    subscribers = found->second.subscribers;
    // Cleared before the ad is erased, because Update, Screen and Close look this number up with
    // at(), which throws when it is missing. No onAdClosed is raised.
    if (mOnScreen && mOnScreen->ad == number) mOnScreen.reset();
    mAds.erase(found);
  }
  // Waits for handlers of this ad that are running on the event thread.
  std::lock_guard raising(subscribers->raising);
  // Events still queued for this ad see the flag and return without calling a handler.
  subscribers->destroyed = true;
}

void HouseAdServer::Update() {
  const double now = mClock();
  std::lock_guard lock(mMutex);
  mNowSeconds = std::max(mNowSeconds, now);
  const bool networkDown = engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable;
  for (auto& [number, ad] : mAds) {
    if (ad.state != State::Loading || ad.loadDueAtSeconds > mNowSeconds) continue;
    if (mSettings.failToLoad || networkDown) {
      ad.state = State::FailedToLoad;
      // A missing network wins over the configured failure when both apply.
      const AdError error = networkDown ? AdError{AdErrorCode::NetworkError, "No network connection."}
                                        : AdError{AdErrorCode::NoFill, "No house ad to show."};
      engine::Log::Info("HouseAds: " + Describe(ad.format, ad.adUnitId) + " failed to load: " + error.message);
      RaiseLocked(ad, [error](const AdEventHandlers& h) {
        if (h.onAdFailedToLoad) h.onAdFailedToLoad(error);
      });
      continue;
    }
    const std::vector<HouseAdCreative>& creatives = HouseAdCreative::All();
    // The index advances on successful loads only, and banners and full-screen ads share it.
    ad.creative = creatives[mNextCreative++ % creatives.size()];
    ad.state = State::Loaded;
    engine::Log::Info("HouseAds: " + Describe(ad.format, ad.adUnitId) + " loaded");
    RaiseLocked(ad, [](const AdEventHandlers& h) {
      if (h.onAdLoaded) h.onAdLoaded();
    });
  }

  if (!mOnScreen || mOnScreen->rewardEarned || SecondsLeftLocked() > 0) return;
  const Ad& shown = mAds.at(mOnScreen->ad);
  if (shown.format != AdFormat::Rewarded) return;
  // Makes the reward event fire once per showing, since later Updates return at the check above.
  mOnScreen->rewardEarned = true;
  const Reward reward{mSettings.rewardType, static_cast<double>(mSettings.rewardAmount)};
  engine::Log::Info("HouseAds: " + Describe(shown.format, shown.adUnitId) + " earned its reward");
  RaiseLocked(shown, [reward](const AdEventHandlers& h) {
    if (h.onUserEarnedReward) h.onUserEarnedReward(reward);
  });
}

double HouseAdServer::SecondsLeftLocked() const {
  if (!mOnScreen) return 0;
  // An ad shown at 20 for 15 seconds has 15 - (26 - 20) = 9 left at a stored time of 26. Using the
  // stored time rather than the clock lets Screen and Close agree between updates.
  return std::max(0.0, mOnScreen->durationSeconds - (mNowSeconds - mOnScreen->shownAtSeconds));
}

const HouseAdServer::Ad* HouseAdServer::VisibleBannerLocked() const {
  // The newest loaded banner that is not hidden is the one on screen.
  for (auto it = mAds.rbegin(); it != mAds.rend(); ++it) {
    const Ad& ad = it->second;
    if (ad.format == AdFormat::Banner && ad.state == State::Loaded && !ad.hidden) return &ad;
  }
  return nullptr;
}

// One lock covers the whole snapshot, so the banner and the panel belong to the same moment.
HouseAdScreen HouseAdServer::Screen() const {
  std::lock_guard lock(mMutex);
  HouseAdScreen screen;
  if (const Ad* banner = VisibleBannerLocked()) {
    screen.banner = {true, banner->position, banner->size, banner->creative.bannerLine, banner->testAd};
  }
  if (mOnScreen) {
    const Ad& ad = mAds.at(mOnScreen->ad);
    HouseFullScreenPanel& panel = screen.fullScreen;
    panel.visible = true;
    panel.format = ad.format;
    panel.kind = ad.creative.kind;
    panel.headline = ad.creative.headline;
    panel.text = ad.creative.text;
    panel.secondsLeft = SecondsLeftLocked();
    panel.closable = ad.format == AdFormat::Rewarded || panel.secondsLeft <= 0;
    panel.rewardEarned = mOnScreen->rewardEarned;
    panel.testAd = ad.testAd;
  }
  return screen;
}

bool HouseAdServer::Close() {
  std::lock_guard lock(mMutex);
  if (!mOnScreen) return false;
  Ad& ad = mAds.at(mOnScreen->ad);
  if (ad.format == AdFormat::Interstitial && SecondsLeftLocked() > 0) return false;
  engine::Log::Info("HouseAds: " + Describe(ad.format, ad.adUnitId) + " closed" +
                    (ad.format == AdFormat::Rewarded && !mOnScreen->rewardEarned ? " early, without reward" : ""));
  ad.state = State::Shown;
  // Once this is cleared no Update can grant the reward, so a rewarded ad must have earned it in
  // an Update before the close.
  mOnScreen.reset();
  RaiseLocked(ad, [](const AdEventHandlers& h) {
    if (h.onAdClosed) h.onAdClosed();
  });
  return true;
}

bool HouseAdServer::ClickBanner() {
  std::lock_guard lock(mMutex);
  const Ad* banner = VisibleBannerLocked();
  if (!banner) return false;
  // Both calls travel in one event, so each subscriber gets the opening and the leaving together
  // before the next subscriber is called.
  RaiseLocked(*banner, [](const AdEventHandlers& h) {
    if (h.onAdOpening) h.onAdOpening();
    if (h.onAdLeavingApplication) h.onAdLeavingApplication();
  });
  return true;
}

bool HouseAdServer::ClickFullScreenAd() {
  std::lock_guard lock(mMutex);
  if (!mOnScreen) return false;
  // The ad stays on screen and its countdown goes on; only Close, Destroy or Shutdown takes it
  // down.
  RaiseLocked(mAds.at(mOnScreen->ad), [](const AdEventHandlers& h) {
    if (h.onAdLeavingApplication) h.onAdLeavingApplication();
  });
  return true;
}

// Empties the ad table first, so later calls find no ad, then marks each subscriber list
// destroyed, which waits for handlers still running on another thread. That wait happens without
// mMutex, which such a handler may need. The event thread stops last and drops what is queued. A
// repeated call, such as the destructor's after the network's, returns at the flag.
void HouseAdServer::Shutdown() {
  std::vector<std::shared_ptr<Subscribers>> everyone;
  {
    std::lock_guard lock(mMutex);
    if (mShutDown) return;
    mShutDown = true;
    for (auto& [number, ad] : mAds) everyone.push_back(ad.subscribers);
    mAds.clear();
    mOnScreen.reset();
  }
  for (const auto& subscribers : everyone) {
    std::lock_guard raising(subscribers->raising);
    subscribers->destroyed = true;
  }
  mEvents.Stop();
}

}  // namespace services
