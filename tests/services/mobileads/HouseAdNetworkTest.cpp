/*
 * Drives HouseAdNetwork through banner, interstitial and rewarded ads on a clock the test owns,
 * then checks the events raised and what Screen() reports. Time moves when a test changes
 * mNowSeconds, and Update() lets the network act on the new time, so each Advance() is one step of
 * a load delay or a countdown. Events are raised on a thread other than the test's, which is why
 * the helpers wait before a journal is read. Settings() fixes the numbers the expectations rest
 * on: 2 seconds to load, 5 for an interstitial, 15 for a rewarded ad.
 */
#include <gtest/gtest.h>

#include <future>
#include <optional>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/mobileads/AdEventJournal.h"
#include "services/mobileads/HouseAdNetwork.h"

namespace services {
namespace {

// Real time, unlike mNowSeconds. It is an upper bound for a wait that normally ends at once, so a
// passing run doesn't spend it.
constexpr std::chrono::seconds kWait{10};
using Events = std::vector<std::string>;

// std::to_string() prints a double with six decimals, so this is "reward coins 1.000000", matching
// the type and amount in Settings().
const std::string kReward15 = "reward coins " + std::to_string(1.0);

// Owns the network and the clock it reads. gtest builds a new fixture for each test, so both start
// afresh, while Application, the dispatcher and the log switch are shared by the whole process and
// have to be put back by the destructor.
class HouseAdNetworkTest : public ::testing::Test {
 protected:
  HouseAdNetworkTest() { engine::Log::SetStderrEnabled(false); }
  // The network goes first, while the shared state is still as the test left it. Discard() then
  // drops posted work that the test didn't run; such work may hold references to the test's locals
  // and must not run in a later test.
  ~HouseAdNetworkTest() override {
    mNetwork.reset();
    engine::Application::Reset();
    engine::MainThreadDispatcher::Instance().Discard();
    engine::Log::SetStderrEnabled(true);
  }

  // The tests repeat these values as literals, such as Advance(2), secondsLeft 5 and
  // watchedSeconds >= 15, so a change here has to be carried into them.
  static HouseAdSettings Settings() {
    HouseAdSettings settings;
    settings.loadDelaySeconds = 2;
    settings.interstitialSeconds = 5;
    settings.rewardedSeconds = 15;
    settings.rewardType = "coins";
    settings.rewardAmount = 1;
    return settings;
  }
  // Replaces the network without rewinding the clock. The old one is destroyed before the new one
  // is built, so ads made by the old one do nothing from here on.
  void Recreate(const HouseAdSettings& settings) {
    mNetwork.reset();
    mNetwork = std::make_unique<HouseAdNetwork>(settings, [this] { return mNowSeconds; });
  }

  // Moves the clock on, lets the network act, and waits for its events.
  void Advance(double seconds) {
    // The clock has to move before Update(), or the network would still see the old time and find
    // nothing due.
    mNowSeconds += seconds;
    mNetwork->Update();
    // A fatal assertion leaves only this helper, not the test that called it, so after a timeout
    // the test runs on and may report further failures.
    ASSERT_TRUE(mNetwork->WaitUntilEventsRaised(kWait));
  }
  // For events caused by a direct call such as Show() or ClickBanner(): waits for them without
  // moving the clock.
  void Settle() { ASSERT_TRUE(mNetwork->WaitUntilEventsRaised(kWait)); }

  // Handlers are added before LoadAd(), so the result of the load can't be missed. The ad is
  // passed through and keeps its own type, which lets the caller go on to Show(). Nothing here
  // checks that the load succeeded, and the failure test relies on that. The delay comes from
  // Settings(), not from the network, so a network recreated with a longer delay would not be done
  // loading on return.
  template <class Ad>
  std::unique_ptr<Ad> Loaded(std::unique_ptr<Ad> ad, AdEventJournal& journal) {
    ad->AddEventHandlers(journal.Handlers());
    ad->LoadAd(AdRequest{});
    Advance(Settings().loadDelaySeconds);
    return ad;
  }
  // Any format but Rewarded gives an interstitial; Create() takes banners out before it calls
  // this.
  std::unique_ptr<FullScreenAd> CreateFullScreen(AdFormat format) {
    if (format == AdFormat::Rewarded) return mNetwork->CreateRewardedAd("5224354917");
    return mNetwork->CreateInterstitialAd("1033173712");
  }
  // Returns the common base, which is enough for the tests that run the same steps over kFormats:
  // add handlers, load, destroy.
  std::unique_ptr<MobileAd> Create(AdFormat format) {
    if (format == AdFormat::Banner) return mNetwork->CreateBannerView("6300978111", AdSize::Banner(), AdPosition::Top);
    return CreateFullScreen(format);
  }

  engine::ScopedLogCapture mLog;
  // Declared before mNetwork, whose clock lambda reads it. As it doesn't start at 0, an ad loaded
  // now is due at 102 and not at 2, so delays have to be measured from the moment of the load.
  double mNowSeconds = 100;
  std::unique_ptr<HouseAdNetwork> mNetwork =
      std::make_unique<HouseAdNetwork>(Settings(), [this] { return mNowSeconds; });
};

const std::vector<AdFormat> kFormats = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded};

// For the first format the clock runs 100, 101.9, 102, 112: nothing at 1.9 seconds, loaded at
// exactly 2, and no second event later. The clock isn't set back between formats, so the next one
// starts at 112 and has to count from there.
TEST_F(HouseAdNetworkTest, AdsLoadOnceTheDelayHasPassed) {
  for (const AdFormat format : kFormats) {
    SCOPED_TRACE(AdFormatName(format));
    AdEventJournal journal;
    const auto ad = Create(format);
    ad->AddEventHandlers(journal.Handlers());
    ad->LoadAd(AdRequest{});
    Advance(1.9);
    EXPECT_EQ(journal.Events(), Events{});
    Advance(0.1);
    EXPECT_EQ(journal.Events(), Events{"loaded"});
    Advance(10);
    EXPECT_EQ(journal.Events(), Events{"loaded"});  // once
  }
}

TEST_F(HouseAdNetworkTest, LoadsFailBySettingOrWithoutNetwork) {
  struct Case {
    const char* name;
    bool failToLoad;
    engine::NetworkReachability reachability;
    // The journal's text for the failure, which carries the error code: 3 when the setting refuses
    // the load, 2 when there is no connection.
    std::string event;
  };
  const std::vector<Case> cases = {
      {"no fill", true, engine::NetworkReachability::ReachableViaLocalAreaNetwork,
       "failed to load 3: No house ad to show."},
      {"no network", false, engine::NetworkReachability::NotReachable, "failed to load 2: No network connection."},
  };
  for (const Case& c : cases) {
    HouseAdSettings settings = Settings();
    settings.failToLoad = c.failToLoad;
    Recreate(settings);
    // Set anew for each case because it is process-wide and outlives Recreate(); the fixture's
    // destructor resets it after the last one.
    engine::Application::SetInternetReachability(c.reachability);
    for (const AdFormat format : kFormats) {
      SCOPED_TRACE(std::string(c.name) + " " + AdFormatName(format));
      AdEventJournal journal;
      const auto ad = Create(format);
      ad->AddEventHandlers(journal.Handlers());
      ad->LoadAd(AdRequest{});
      Advance(2);
      EXPECT_EQ(journal.Events(), Events{c.event});
    }
    // A failed load leaves the ad not ready. Show() then raises a second failure with its own
    // code, 12, and puts no panel on screen.
    auto interstitial = CreateFullScreen(AdFormat::Interstitial);
    AdEventJournal journal;
    interstitial = Loaded(std::move(interstitial), journal);
    EXPECT_FALSE(interstitial->IsLoaded());
    interstitial->Show();
    Settle();
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    EXPECT_EQ(journal.Events(), (Events{c.event, "failed to show 12: The ad is not ready."}));
    EXPECT_FALSE(mNetwork->Screen().fullScreen.visible);
  }
}

TEST_F(HouseAdNetworkTest, EventsArriveOnTheEventThreadAndReachTheMainThreadThroughTheDispatcher) {
  AdEventJournal onEventThread;
  std::vector<std::thread::id> onMainThread;
  const auto ad = mNetwork->CreateInterstitialAd("1033173712");
  ad->AddEventHandlers(onEventThread.Handlers());
  AdEventHandlers handOff;
  // Runs on the event thread and only posts. The inner lambda is what touches the vector, so
  // onMainThread is written and read on the test's thread alone and needs no lock.
  handOff.onAdLoaded = [&onMainThread] {
    engine::MainThreadDispatcher::Instance().Post(
        [&onMainThread] { onMainThread.push_back(std::this_thread::get_id()); });
  };
  // Handlers add up: this second set doesn't replace the journal's, and the one load reaches both.
  ad->AddEventHandlers(handOff);
  ad->LoadAd(AdRequest{});
  Advance(2);

  ASSERT_EQ(onEventThread.Threads().size(), 1u);
  EXPECT_NE(onEventThread.Threads()[0], std::this_thread::get_id());
  EXPECT_TRUE(onMainThread.empty());  // not before the frame runs the posted work
  // RunPending() returns how many posted pieces of work it ran; a 1 shows that the load was
  // announced once.
  EXPECT_EQ(engine::MainThreadDispatcher::Instance().RunPending(), 1);
  ASSERT_EQ(onMainThread.size(), 1u);
  EXPECT_EQ(onMainThread[0], std::this_thread::get_id());
}

TEST_F(HouseAdNetworkTest, BannerIsAStripAtTheTopWhileLoadedAndNotHidden) {
  AdEventJournal journal;
  auto banner = mNetwork->CreateBannerView("6300978111", AdSize::Banner(), AdPosition::Top);
  banner->AddEventHandlers(journal.Handlers());
  // Showing a banner before it is loaded displays nothing and raises no event, as the journal
  // below confirms; the strip appears when the load is done.
  banner->Show();
  banner->LoadAd(AdRequest{});
  EXPECT_FALSE(mNetwork->Screen().banner.visible);  // still loading
  Advance(2);
  HouseBannerStrip strip = mNetwork->Screen().banner;
  EXPECT_TRUE(strip.visible);
  EXPECT_EQ(strip.position, AdPosition::Top);
  EXPECT_EQ(strip.size.widthDp, 320);
  EXPECT_EQ(strip.size.heightDp, 50);
  EXPECT_FALSE(strip.line.empty());
  EXPECT_FALSE(strip.testAd);

  // Hiding keeps the loaded ad, so Show() brings the strip back without another LoadAd(). The
  // click on the hidden strip is refused and leaves no trace: two click attempts give one
  // "opening" and one "leaving".
  banner->Hide();
  EXPECT_FALSE(mNetwork->Screen().banner.visible);
  EXPECT_FALSE(mNetwork->ClickBanner());
  banner->Show();
  EXPECT_TRUE(mNetwork->Screen().banner.visible);
  EXPECT_TRUE(mNetwork->ClickBanner());
  Settle();
  EXPECT_EQ(journal.Events(), (Events{"loaded", "opening", "leaving"}));

  // Destroy() is final. The later Show() and LoadAd() are ignored, and the 5 seconds are well past
  // the 2 second delay, so a load that had been accepted would show up in the journal.
  banner->Destroy();
  EXPECT_FALSE(mNetwork->Screen().banner.visible);
  banner->Show();
  banner->LoadAd(AdRequest{});
  Advance(5);
  EXPECT_FALSE(mNetwork->Screen().banner.visible);
  EXPECT_EQ(journal.Events(), (Events{"loaded", "opening", "leaving"}));  // nothing after destroy
}

// The handler calls back into the network from the event thread while the test thread waits in
// Advance(). If handlers ran under a non-recursive lock that Hide() also takes, that wait would
// run out. The Show() at the end proves the ad itself stayed loaded.
TEST_F(HouseAdNetworkTest, LoadedHandlerMayHideTheBannerOnTheEventThread) {
  auto banner = mNetwork->CreateBannerView("6300978111", AdSize::Banner(), AdPosition::Top);
  AdEventHandlers hideAtOnce;
  hideAtOnce.onAdLoaded = [view = banner.get()] { view->Hide(); };
  banner->AddEventHandlers(hideAtOnce);
  banner->LoadAd(AdRequest{});
  Advance(2);
  EXPECT_FALSE(mNetwork->Screen().banner.visible);
  banner->Show();
  EXPECT_TRUE(mNetwork->Screen().banner.visible);
}

// The ad is shown at 102, so the countdown reads 5 there, 2 at 105 and 0 at 107, and Close() is
// refused until it reaches 0. A click is accepted during the countdown and adds "leaving" but no
// second "opening".
TEST_F(HouseAdNetworkTest, InterstitialCountsDownBeforeItCanBeClosedAndShowsOnce) {
  AdEventJournal journal;
  auto interstitial = mNetwork->CreateInterstitialAd("1033173712");
  interstitial->AddEventHandlers(journal.Handlers());
  interstitial->Show();  // before loading
  Settle();
  interstitial->LoadAd(AdRequest{});
  Advance(2);
  ASSERT_TRUE(interstitial->IsLoaded());

  interstitial->Show();
  Settle();
  // A copy of the state at this moment. It doesn't follow the network, so it has to be fetched
  // again after the clock moves.
  HouseFullScreenPanel panel = mNetwork->Screen().fullScreen;
  EXPECT_TRUE(panel.visible);
  EXPECT_EQ(panel.format, AdFormat::Interstitial);
  EXPECT_FALSE(panel.headline.empty());
  EXPECT_FALSE(panel.text.empty());
  EXPECT_DOUBLE_EQ(panel.secondsLeft, 5);
  EXPECT_FALSE(panel.closable);
  EXPECT_FALSE(mNetwork->Close());

  Advance(3);
  EXPECT_DOUBLE_EQ(mNetwork->Screen().fullScreen.secondsLeft, 2);
  EXPECT_FALSE(mNetwork->Close());
  EXPECT_TRUE(mNetwork->ClickFullScreenAd());
  Advance(2);
  panel = mNetwork->Screen().fullScreen;
  EXPECT_DOUBLE_EQ(panel.secondsLeft, 0);
  EXPECT_TRUE(panel.closable);
  EXPECT_FALSE(panel.rewardEarned);
  EXPECT_TRUE(mNetwork->Close());
  EXPECT_FALSE(mNetwork->Screen().fullScreen.visible);
  EXPECT_FALSE(mNetwork->Close());
  EXPECT_FALSE(interstitial->IsLoaded());

  // Once closed, the ad is used up. Show() now fails with 11 instead of the 12 it gave before
  // loading, so a caller can tell a spent ad from one that isn't ready.
  interstitial->Show();
  Settle();
  EXPECT_EQ(journal.Events(), (Events{"failed to show 12: The ad is not ready.", "loaded", "opening", "leaving",
                                      "closed", "failed to show 11: The ad has already been shown."}));
}

// Each case uses a new ad, since an ad can be shown only once. Closed after 14.5 of 15 seconds, it
// still has 0.5 left and pays nothing; watched to the end, its reward event comes before "closed".
TEST_F(HouseAdNetworkTest, RewardedAdEarnsItsRewardOnlyWhenTheCountdownEnds) {
  struct Case {
    const char* name;
    double watchedSeconds;
    Events events;
  };
  const std::vector<Case> cases = {
      {"watched to the end", 15, {"loaded", "opening", kReward15, "closed"}},
      {"closed early", 14.5, {"loaded", "opening", "closed"}},
      {"closed at once", 0, {"loaded", "opening", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdEventJournal journal;
    auto rewarded = Loaded(mNetwork->CreateRewardedAd("5224354917"), journal);
    rewarded->Show();
    Settle();
    EXPECT_TRUE(mNetwork->Screen().fullScreen.closable);  // a rewarded ad may always be left
    Advance(c.watchedSeconds);
    const HouseFullScreenPanel panel = mNetwork->Screen().fullScreen;
    EXPECT_EQ(panel.format, AdFormat::Rewarded);
    EXPECT_EQ(panel.rewardEarned, c.watchedSeconds >= 15);
    EXPECT_DOUBLE_EQ(panel.secondsLeft, 15 - c.watchedSeconds);
    EXPECT_TRUE(mNetwork->Close());
    // From 14.5 seconds this would reach 44.5, far past the 15 at which a countdown still running
    // would have paid.
    Advance(30);  // a closed ad earns nothing later
    EXPECT_EQ(journal.Events(), c.events);
  }
}

// The first Show() takes the screen and the second is refused with 13. A refusal doesn't use the
// ad up, unlike a showing that was closed.
TEST_F(HouseAdNetworkTest, OnlyOneFullScreenAdAtATime) {
  AdEventJournal first, second;
  auto interstitial = Loaded(mNetwork->CreateInterstitialAd("1033173712"), first);
  auto rewarded = Loaded(mNetwork->CreateRewardedAd("5224354917"), second);
  interstitial->Show();
  rewarded->Show();
  Settle();
  EXPECT_EQ(mNetwork->Screen().fullScreen.format, AdFormat::Interstitial);
  EXPECT_EQ(second.Events(), (Events{"loaded", "failed to show 13: Another ad is already on screen."}));
  EXPECT_TRUE(rewarded->IsLoaded());  // still there for later
}

// Both ads are let go 1 second into a 2 second load, one by Destroy() and one by deleting the
// object. Advancing 5 more seconds passes the moment when either would have loaded.
TEST_F(HouseAdNetworkTest, NoEventAfterAnAdIsDestroyed) {
  for (const AdFormat format : kFormats) {
    SCOPED_TRACE(AdFormatName(format));
    AdEventJournal destroyed, dropped;
    auto ad = Create(format);
    ad->AddEventHandlers(destroyed.Handlers());
    ad->LoadAd(AdRequest{});
    auto other = Create(format);
    other->AddEventHandlers(dropped.Handlers());
    other->LoadAd(AdRequest{});
    Advance(1);
    ad->Destroy();
    other.reset();  // letting the object go destroys the ad too
    Advance(5);
    EXPECT_EQ(destroyed.Events(), Events{});
    EXPECT_EQ(dropped.Events(), Events{});
  }
}

TEST_F(HouseAdNetworkTest, EventsAlreadyQueuedAreNotDeliveredAfterDestroy) {
  // The first ad's handler holds the event thread, so that the second ad's
  // loaded event waits in the queue while that ad is destroyed.
  std::promise<void> release;
  std::promise<void> holding;
  auto blocker = mNetwork->CreateInterstitialAd("1033173712");
  AdEventHandlers hold;
  // Tells the test that the event thread is now inside this handler, then keeps it there until
  // release is set.
  hold.onAdLoaded = [&] {
    holding.set_value();
    release.get_future().wait();
  };
  blocker->AddEventHandlers(hold);
  AdEventJournal journal;
  auto queued = mNetwork->CreateInterstitialAd("1033173712");
  queued->AddEventHandlers(journal.Handlers());
  blocker->LoadAd(AdRequest{});
  queued->LoadAd(AdRequest{});
  // Done by hand because Advance() would wait for all events, and the held handler can't finish
  // until the test gets to release it. Both ads fall due in this one Update().
  mNowSeconds += 2;
  mNetwork->Update();
  ASSERT_EQ(holding.get_future().wait_for(kWait), std::future_status::ready);
  // Has to come before the release; otherwise the event thread could deliver the loaded event
  // first.
  queued->Destroy();
  release.set_value();
  Settle();
  EXPECT_EQ(journal.Events(), Events{});
}

// Destroying the ad raises neither "closed" nor a reward, though 1 + 20 seconds would be past the
// 15 second countdown.
TEST_F(HouseAdNetworkTest, DestroyingTheAdOnScreenTakesThePanelAway) {
  AdEventJournal journal;
  auto rewarded = Loaded(mNetwork->CreateRewardedAd("5224354917"), journal);
  rewarded->Show();
  Advance(1);
  rewarded->Destroy();
  EXPECT_FALSE(mNetwork->Screen().fullScreen.visible);
  EXPECT_FALSE(mNetwork->Close());
  Advance(20);
  EXPECT_EQ(journal.Events(), (Events{"loaded", "opening"}));
}

// The test owns the ad objects, so they can outlast the network, and their calls must then have no
// effect. With mNetwork null there is nothing to wait on, so the journal is read directly.
TEST_F(HouseAdNetworkTest, AdsOutlivingTheNetworkDoNothing) {
  AdEventJournal journal;
  auto interstitial = Loaded(mNetwork->CreateInterstitialAd("1033173712"), journal);
  auto banner = mNetwork->CreateBannerView("6300978111", AdSize::Banner(), AdPosition::Top);
  mNetwork.reset();
  EXPECT_FALSE(interstitial->IsLoaded());
  interstitial->Show();
  interstitial->LoadAd(AdRequest{});
  banner->Show();
  banner->Destroy();
  EXPECT_EQ(journal.Events(), Events{"loaded"});
}

// Settle() waits until the completion has been posted, yet it doesn't run until RunPending(), so
// done stays empty in between. The log has to name the same id that DeviceId() returns.
TEST_F(HouseAdNetworkTest, InitializationCompletesOnTheMainThreadAndNamesTheTestId) {
  std::optional<TaskResult<NoValue>> done;
  std::thread::id completionThread;
  mNetwork->Initialize([&](const TaskResult<NoValue>& result) {
    done = result;
    completionThread = std::this_thread::get_id();
  });
  Settle();
  EXPECT_FALSE(done.has_value());
  engine::MainThreadDispatcher::Instance().RunPending();
  ASSERT_TRUE(done.has_value());
  EXPECT_TRUE(done->IsCompleted());
  EXPECT_EQ(completionThread, std::this_thread::get_id());
  EXPECT_TRUE(
      mLog.Contains("HouseAds: initialised; to get test ads on this device, add its test id " + mNetwork->DeviceId()));
}

// Whether an ad is a test ad is settled when it loads: the one loaded before the configuration
// stays an ordinary ad even though it is shown afterwards.
TEST_F(HouseAdNetworkTest, TestDevicesGetTestAdsFromTheNextLoadOn) {
  AdEventJournal journal;
  auto before = Loaded(mNetwork->CreateInterstitialAd("1033173712"), journal);
  std::string lowerCaseId = mNetwork->DeviceId();
  // The id in lower case must still match, so the comparison ignores case. The cast to unsigned
  // char is needed because std::tolower() is undefined for negative values.
  for (char& c : lowerCaseId) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const RequestConfiguration configuration{{"0123456789ABCDEF0123456789ABCDEF", lowerCaseId}};
  mNetwork->SetRequestConfiguration(configuration);
  EXPECT_EQ(mNetwork->GetRequestConfiguration().testDeviceIds, configuration.testDeviceIds);
  auto after = Loaded(mNetwork->CreateInterstitialAd("1033173712"), journal);

  before->Show();
  Settle();
  EXPECT_FALSE(mNetwork->Screen().fullScreen.testAd);
  // Lets the 5 second countdown end. Before that Close() would be refused, and the second ad could
  // not be shown while the first held the screen.
  Advance(5);
  ASSERT_TRUE(mNetwork->Close());
  after->Show();
  Settle();
  EXPECT_TRUE(mNetwork->Screen().fullScreen.testAd);

  // A new configuration replaces the old list instead of adding to it, so this device is no longer
  // a test device for the next load.
  mNetwork->SetRequestConfiguration({{"0123456789ABCDEF0123456789ABCDEF"}});
  auto banner = Loaded(mNetwork->CreateBannerView("6300978111", AdSize::Banner(), AdPosition::Top), journal);
  EXPECT_FALSE(mNetwork->Screen().banner.testAd);
}

// Without a configured id, the id is derived from the device model; a configured one is used as it
// stands.
TEST_F(HouseAdNetworkTest, ConfiguredDeviceIdOverridesTheDerivedOne) {
  EXPECT_EQ(mNetwork->DeviceId(), HouseAdServer::DeviceIdForModel(engine::Application::DeviceModel()));
  HouseAdSettings settings = Settings();
  settings.deviceId = "33BE2250B43518CCDA7DE426D04EE231";
  Recreate(settings);
  EXPECT_EQ(mNetwork->DeviceId(), "33BE2250B43518CCDA7DE426D04EE231");
}

// The id has 32 upper-case hex digits and depends on the model alone. An empty model name gets an
// id of its own too.
TEST(HouseAdDeviceId, IsAStableUpperCaseHexIdPerModel) {
  const std::string id = HouseAdServer::DeviceIdForModel("Pixel 7");
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
  EXPECT_EQ(HouseAdServer::DeviceIdForModel("Pixel 7"), id);
  EXPECT_NE(HouseAdServer::DeviceIdForModel("Pixel 8"), id);
  EXPECT_NE(HouseAdServer::DeviceIdForModel(""), id);
}

TEST_F(HouseAdNetworkTest, SuccessiveAdsShowDifferentCreatives) {
  AdEventJournal journal;
  std::vector<std::string> lines;
  // Loads as many banners as there are creatives, so within one round none may repeat. Each banner
  // is destroyed at the end of its pass, leaving the strip to the next one.
  for (std::size_t i = 0; i < HouseAdCreative::All().size(); ++i) {
    auto banner = Loaded(mNetwork->CreateBannerView("6300978111", AdSize::Banner(), AdPosition::Top), journal);
    lines.push_back(mNetwork->Screen().banner.line);
  }
  // std::unique() only finds equal neighbours, hence the sort. It returns end() when it found no
  // duplicate.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(std::unique(lines.begin(), lines.end()), lines.end());
}

}  // namespace
}  // namespace services
