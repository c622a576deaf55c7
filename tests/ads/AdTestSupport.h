#pragma once
// Shared pieces of the ad tests: the real house-ad network on a settable
// clock, the rules over a published document in a file, a settings store
// and a UTC clock of the test's own, and recorders for what the game and
// the analytics hear. The test's thread is the main thread: it runs the
// dispatcher's work itself, so a test sees exactly when an ad event that
// the network raised on its own thread reaches the game.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdManagerCallback.h"
#include "ads/AdSettings.h"
#include "ads/AdmobAdNetwork.h"
#include "ads/IAdNetworkCallback.h"
#include "ads/Rules.h"
#include "engine/Application.h"
#include "engine/EngineFixture.h"
#include "MainThreadPump.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Settings.h"
#include "services/firebase/analytics/Analytics.h"
#include "services/firebase/remoteconfig/EmbeddedRemoteConfig.h"
#include "services/mobileads/HouseAdNetwork.h"

namespace adtest {

inline constexpr std::chrono::seconds kWait{10};
using Lines = std::vector<std::string>;

// Every analytics event name, in order (any thread).
class RecordingAnalytics : public services::Analytics {
 public:
  void LogEvent(const std::string& name, const services::AnalyticsParameters&) override {
    std::lock_guard lock(mMutex);
    mEvents.push_back(name);
  }
  void SetAnalyticsCollectionEnabled(bool) override {}
  Lines Events() const {
    std::lock_guard lock(mMutex);
    return mEvents;
  }

 private:
  mutable std::mutex mMutex;
  Lines mEvents;
};

// The game's side: every call as "OnAdLoaded BANNER" and so on, with the
// thread it came on and the ad object it was given.
class RecordingGame : public AdManagerCallback {
 public:
  void OnAdLoaded(services::MobileAd* child, AdConstants::AdType adType) override {
    lastChild = child;
    Note("OnAdLoaded " + AdConstants::Name(adType));
  }
  void RemoveAd(AdConstants::AdType adType) override { Note("RemoveAd " + AdConstants::Name(adType)); }
  void OnAdClosed(AdConstants::AdType adType) override { Note("OnAdClosed " + AdConstants::Name(adType)); }
  void OnUserEarnedReward(AdConstants::AdType adType) override {
    Note("OnUserEarnedReward " + AdConstants::Name(adType));
  }
  std::string ToString() const override { return "RecordingGame"; }

  std::function<void(const std::string&)> onCall;  // runs after each call is noted
  Lines calls;
  std::vector<std::thread::id> threads;
  services::MobileAd* lastChild = nullptr;

 private:
  void Note(const std::string& call) {
    calls.push_back(call);
    threads.push_back(std::this_thread::get_id());
    if (onCall) onCall(call);
  }
};

// The ad manager's side of the adapter: every status as "AD_LOADED BANNER",
// with the thread it came on.
class RecordingReceiver : public IAdNetworkCallback {
 public:
  void adStatus(AdConstants::AdUnitStatus status, AdConstants::AdType adType) override {
    statuses.push_back(AdConstants::Name(status) + " " + AdConstants::Name(adType));
    threads.push_back(std::this_thread::get_id());
  }
  std::string ToString() const override { return "RecordingReceiver"; }
  Lines statuses;
  std::vector<std::thread::id> threads;
};

// 2021-01-01 00:00:00 UTC plus `seconds`.
inline std::chrono::system_clock::time_point Since2021(double seconds) {
  return std::chrono::system_clock::time_point(std::chrono::seconds(1609459200)) +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}
// A moment in February 2023 whose seconds since 2021, and every whole
// multiple of 8 seconds after it, a 32-bit float holds exactly (2^26 s).
inline constexpr double kFebruary2023 = 67108864.0;

class AdTest : public EngineTest {
 protected:
  AdTest() {
    engine::MainThreadDispatcher::Instance().Discard();
    engine::Application::Reset();
    mFolder = std::filesystem::temp_directory_path() /
              ("trivora-ads-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(mFolder);
    mStore = std::make_unique<engine::Settings>(mFolder / engine::Settings::kFileName);
    mHost =
        &LoadScene([](engine::Scene& scene) { scene.CreateGameObject("GameController"); }).CreateGameObject("AdHost");
  }
  ~AdTest() override {
    mManager.reset();
    mAdmob.reset();
    mRules.reset();
    mRemoteConfig.reset();
    mHouseAds.reset();
    engine::MainThreadDispatcher::Instance().Discard();
    engine::Application::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
  }

  static services::HouseAdSettings HouseSettings() {
    services::HouseAdSettings settings;
    settings.loadDelaySeconds = 2;
    settings.interstitialSeconds = 5;
    settings.rewardedSeconds = 15;
    return settings;
  }
  static AdDeployment Deployment() {
    AdDeployment deployment;
    deployment.testDeviceId1 = "0123456789ABCDEF0123456789ABCDEF";
    deployment.testDeviceId2 = "FEDCBA9876543210FEDCBA9876543210";
    return deployment;
  }

  // Runs main-thread work until `done` holds; false when the wait ran out.
  static bool PumpUntil(const std::function<bool()>& done) {
    return test_support::PumpUntil(done, kWait);
  }

  // A published rules document, as the operators would write it.
  std::string PublishRules(const std::string& json) {
    const auto file = mFolder / ("remote-config-" + std::to_string(++mDocuments) + ".json");
    std::ofstream(file, std::ios::binary) << json;
    return file.string();
  }
  // Rules over a remote configuration at `address` (empty: nothing
  // published), without waiting for their chain.
  Rules& StartRules(const std::string& address) {
    mRules.reset();
    mRemoteConfig = std::make_unique<services::EmbeddedRemoteConfig>(services::RemoteConfigSettings{address});
    mRules = std::make_unique<Rules>(*mRemoteConfig, Deployment());
    return *mRules;
  }
  // Rules whose chain has completed.
  Rules& FetchedRules(const std::string& address = "") {
    Rules& rules = StartRules(address);
    EXPECT_TRUE(PumpUntil([&] { return rules.IsConfigFetched(); })) << "the rules were not fetched";
    return rules;
  }

  // The adapter over the house-ad network, and a manager over it with this
  // test's rules, store and clock.
  AdmobAdNetwork& Admob() {
    if (!mAdmob) mAdmob = std::make_unique<AdmobAdNetwork>(*mHouseAds, mAnalytics, Deployment());
    return *mAdmob;
  }
  AdManager& Manager() {
    if (!mManager) {
      AdManager::Dependencies dependencies;
      dependencies.rules = mRules.get();
      dependencies.admob = &Admob();
      dependencies.settings = mStore.get();
      dependencies.clock = [this] { return mUtcNow; };
      mManager = std::make_unique<AdManager>(mHost, dependencies, Deployment());
    }
    return *mManager;
  }
  // The application starts again: a new manager, the store read afresh
  // from its file (the network, rules and adapter stand for the new run's).
  AdManager& RestartManager() {
    mManager.reset();
    mStore = std::make_unique<engine::Settings>(mFolder / engine::Settings::kFileName);
    return Manager();
  }

  // Moves the network's clock on, lets it act, waits until it has raised
  // its events on its own thread, then runs them on this (the main) thread.
  void Advance(double seconds) {
    mHouseSeconds += seconds;
    mHouseAds->Update();
    Deliver();
  }
  void Deliver() {
    ASSERT_TRUE(mHouseAds->WaitUntilEventsRaised(kWait));
    engine::MainThreadDispatcher::Instance().RunPending();
  }
  // Raised by the network but not yet run on the main thread.
  void RaiseOnly(double seconds) {
    mHouseSeconds += seconds;
    mHouseAds->Update();
    ASSERT_TRUE(mHouseAds->WaitUntilEventsRaised(kWait));
  }

  std::filesystem::path mFolder;
  int mDocuments = 0;
  std::unique_ptr<engine::Settings> mStore;
  engine::GameObject* mHost = nullptr;
  double mHouseSeconds = 1000;
  std::chrono::system_clock::time_point mUtcNow = Since2021(kFebruary2023);
  std::unique_ptr<services::HouseAdNetwork> mHouseAds =
      std::make_unique<services::HouseAdNetwork>(HouseSettings(), [this] { return mHouseSeconds; });
  RecordingAnalytics mAnalytics;
  std::unique_ptr<services::EmbeddedRemoteConfig> mRemoteConfig;
  std::unique_ptr<Rules> mRules;
  std::unique_ptr<AdmobAdNetwork> mAdmob;
  std::unique_ptr<AdManager> mManager;
  RecordingGame mGame;
  RecordingReceiver mReceiver;
  const std::thread::id mMainThread = std::this_thread::get_id();
};

}  // namespace adtest
