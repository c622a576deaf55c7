/*
 * Drives the AdMob adapter over the house-ad network and checks what reaches the receiver, the
 * log, the analytics and the adapter's own loaded state. Ad time passes when a test moves the
 * network's clock: Advance moves it, waits for the events to be raised and runs them on the test's
 * thread, while RaiseOnly stops short of running them. Taps and closes go straight to the network,
 * so a Deliver has to follow before their effects are checked. The adapter is made on the first
 * Admob() call and keeps its state for the rest of the test.
 */
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "ads/Banner.h"
#include "core/ArgumentNullException.h"

namespace adtest {
namespace {

using AdType = AdConstants::AdType;

const std::string kBannerId = "ca-app-pub-3940256099942544/6300978111";
const std::string kInterstitialId = "ca-app-pub-3940256099942544/1033173712";
const std::string kRewardedId = "ca-app-pub-3940256099942544/5224354917";

using AdmobAdNetworkTest = AdTest;

TEST_F(AdmobAdNetworkTest, InitialisationSetsTheTestDevicesOnceTheSdkHasStarted) {
  Admob().initialize(mHost);
  EXPECT_EQ(AdmobAdNetwork::HostObject(), mHost);
  // Nothing has pumped the dispatcher yet, so the list has to be empty here and filled only by the
  // work run below.
  EXPECT_TRUE(mHouseAds->GetRequestConfiguration().testDeviceIds.empty());
  ASSERT_TRUE(PumpUntil([&] { return log.HasLine("AdmobAddTestDevices"); }));
  EXPECT_EQ(mHouseAds->GetRequestConfiguration().testDeviceIds,
            (Lines{"0123456789ABCDEF0123456789ABCDEF", "FEDCBA9876543210FEDCBA9876543210"}));
}

TEST_F(AdmobAdNetworkTest, EventsAreAppliedOnlyOnceTheyReachTheMainThread) {
  Admob().createBannerAd(kBannerId, &mReceiver);
  // The clock goes from 1000 to 1002, which is exactly the load delay of 2 seconds in
  // HouseSettings.
  RaiseOnly(2);  // the network has raised "loaded" on its own thread
  EXPECT_TRUE(engine::MainThreadDispatcher::Instance().HasPending());
  EXPECT_FALSE(Admob().IsBannerAdLoaded());
  EXPECT_EQ(mReceiver.statuses, Lines{});
  // The ad has loaded as far as the network knows, but the adapter goes by its own state, which
  // changes only when the queued event runs.
  EXPECT_FALSE(Admob().ShowAd(AdType::BANNER));

  engine::MainThreadDispatcher::Instance().RunPending();
  EXPECT_TRUE(Admob().IsBannerAdLoaded());
  EXPECT_EQ(mReceiver.statuses, Lines{"AD_LOADED BANNER"});
  EXPECT_EQ(mReceiver.threads, std::vector<std::thread::id>{mMainThread});
}

TEST_F(AdmobAdNetworkTest, EventsOfAReplacedOrDisposedAdAreDropped) {
  // Both rounds share one adapter and one receiver, so the statuses are cleared at the start of
  // each.
  for (const bool dispose : {false, true}) {
    SCOPED_TRACE(dispose ? "disposed of" : "replaced");
    mReceiver.statuses.clear();
    Admob().createInterstitialAd(kInterstitialId, &mReceiver);
    RaiseOnly(2);
    if (dispose) {
      Admob().DisposeAd(AdType::INTERSTITIAL);
    } else {
      // This second ad is created at the same clock reading at which the first one loaded, so its
      // own load is not due for another 2 seconds. A status seen below could only come from the
      // first ad's queued event.
      Admob().createInterstitialAd(kInterstitialId, &mReceiver);
    }
    engine::MainThreadDispatcher::Instance().RunPending();
    EXPECT_FALSE(Admob().IsInterstitialAdLoaded());
    EXPECT_EQ(mReceiver.statuses, Lines{});
  }
}

TEST_F(AdmobAdNetworkTest, EachSdkEventSendsItsStatus) {
  Admob().createBannerAd(kBannerId, &mReceiver);
  Admob().createInterstitialAd(kInterstitialId, &mReceiver);
  Admob().createRewardedVideoAd(kRewardedId, &mReceiver);
  // The three ads were created at the same clock reading, so one step of 2 seconds loads them all,
  // and their statuses arrive in the order of creation.
  Advance(2);
  EXPECT_EQ(mReceiver.statuses, (Lines{"AD_LOADED BANNER", "AD_LOADED INTERSTITIAL", "AD_LOADED REWARDED_VIDEO"}));
  EXPECT_TRUE(log.HasLine(AdmobAdNetwork::TAG + ":onAdLoaded"));
  EXPECT_TRUE(log.HasLine(AdmobAdNetwork::TAG + ":onInterstitialAdLoaded"));
  EXPECT_TRUE(log.HasLine(AdmobAdNetwork::TAG + ":onRewardedAdLoaded"));

  // The banner tapped: opening (a click) and leaving the application (no status).
  mReceiver.statuses.clear();
  ASSERT_TRUE(Admob().ShowAd(AdType::BANNER));
  ASSERT_TRUE(mHouseAds->ClickBanner());
  Deliver();
  EXPECT_EQ(mReceiver.statuses, Lines{"AD_CLICKED BANNER"});
  EXPECT_TRUE(log.HasLine("onAdOpened: Banner"));
  EXPECT_TRUE(log.HasLine("HandleAdLeavingApplication event received"));

  // The interstitial: opening sends nothing, following it is a click, closing is closed.
  mReceiver.statuses.clear();
  ASSERT_TRUE(Admob().ShowAd(AdType::INTERSTITIAL));
  Deliver();
  EXPECT_TRUE(log.HasLine("onAdOpened: Interstitial"));
  ASSERT_TRUE(mHouseAds->ClickFullScreenAd());
  Deliver();
  // Five seconds is the interstitial's interstitialSeconds in HouseSettings; they are let pass
  // before the close, which has to succeed.
  Advance(5);
  ASSERT_TRUE(mHouseAds->Close());
  Deliver();
  EXPECT_EQ(mReceiver.statuses, (Lines{"AD_CLICKED INTERSTITIAL", "AD_CLOSED INTERSTITIAL"}));
  EXPECT_TRUE(log.HasLine("onAdClosed: Interstitial"));
  // Closing uses the interstitial up: another one has to be created before it can be shown again.
  EXPECT_FALSE(Admob().IsInterstitialAdLoaded());

  // The rewarded ad watched to its end.
  mReceiver.statuses.clear();
  ASSERT_TRUE(Admob().ShowAd(AdType::REWARDED_VIDEO));
  Deliver();
  // The full rewardedSeconds of 15 pass, so the reward is raised before the close and comes first
  // in the statuses.
  Advance(15);
  ASSERT_TRUE(mHouseAds->Close());
  Deliver();
  EXPECT_EQ(mReceiver.statuses, (Lines{"AD_USER_EARNED_REWARD REWARDED_VIDEO", "AD_CLOSED REWARDED_VIDEO"}));
  for (const char* line : {"onAdOpened: Rewarded", "OnUserEarnedReward: Rewarded", "onAdClosed: Rewarded"}) {
    EXPECT_TRUE(log.HasLine(line)) << line;
  }
  EXPECT_FALSE(Admob().IsRewardedAdLoaded());
}

TEST_F(AdmobAdNetworkTest, FailedLoadsSendTheirStatusWithTheSdkMessage) {
  services::HouseAdSettings failing = HouseSettings();
  failing.failToLoad = true;
  // The network has to be swapped before the first Admob() call. The adapter is built over
  // *mHouseAds at that moment and not rebuilt, so a later swap would not reach it.
  mHouseAds = std::make_unique<services::HouseAdNetwork>(failing, [this] { return mHouseSeconds; });
  Admob().createBannerAd(kBannerId, &mReceiver);
  Admob().createInterstitialAd(kInterstitialId, &mReceiver);
  Admob().createRewardedVideoAd(kRewardedId, &mReceiver);
  Advance(2);
  EXPECT_EQ(mReceiver.statuses,
            (Lines{"AD_FAILED_TO_LOAD BANNER", "AD_FAILED_TO_LOAD INTERSTITIAL", "AD_FAILED_TO_LOAD REWARDED_VIDEO"}));
  EXPECT_TRUE(log.HasLine("Banner ad failed to load"));
  EXPECT_TRUE(log.HasLine("Interstitial ad failed to load:No house ad to show."));
  EXPECT_TRUE(log.HasLine("Rewarded ad failed to load:No house ad to show."));
  // Three loads failed but one event is expected: only the rewarded ad reports a failed load to
  // the analytics.
  EXPECT_EQ(mAnalytics.Events(), Lines{"rewarded_ad_loading_err"});
  for (const AdType type : {AdType::BANNER, AdType::INTERSTITIAL, AdType::REWARDED_VIDEO}) {
    EXPECT_FALSE(Admob().ShowAd(type));
  }
}

TEST_F(AdmobAdNetworkTest, AWatchedRewardedAdSendsItsThreeAnalyticsEventsOnce) {
  Admob().createRewardedVideoAd(kRewardedId, &mReceiver);
  Advance(2);
  ASSERT_TRUE(Admob().ShowAd(AdType::REWARDED_VIDEO));
  Deliver();
  Advance(15);
  Advance(15);  // the countdown stays over
  ASSERT_TRUE(mHouseAds->Close());
  Deliver();
  // Comparing the whole list shows that neither the extra 15 seconds nor the close adds an event,
  // and that the reward is counted once.
  EXPECT_EQ(mAnalytics.Events(), (Lines{"rewarded_ad_loaded", "rewarded_ad_opened", "rewarded_ad_user_earned_reward"}));
}

TEST_F(AdmobAdNetworkTest, ShowNeedsALoadedAdOfThatType) {
  EXPECT_FALSE(Admob().ShowAd(AdType::BANNER));  // none created
  EXPECT_FALSE(Admob().ShowAd(AdType::NATIVE));
  EXPECT_FALSE(Admob().ShowAd(AdType::APP_OPEN_SPLASH));
  Admob().createBannerAd(kBannerId, &mReceiver);
  // Created but still loading, since the clock has not moved; the request is logged even though it
  // is refused.
  EXPECT_FALSE(Admob().ShowAd(AdType::BANNER));
  EXPECT_TRUE(log.HasLine(AdmobAdNetwork::TAG + "ShowAd:BANNER"));
  Advance(2);
  EXPECT_TRUE(Admob().ShowAd(AdType::BANNER));
  // Showing does not use a banner up, so a second call succeeds as well.
  EXPECT_TRUE(Admob().ShowAd(AdType::BANNER));
  EXPECT_EQ(Admob().getBannerAd(), Admob().getBannerAd());
  EXPECT_TRUE(log.HasLine(AdmobAdNetwork::TAG + ":getBannerAd"));

  Admob().DisposeAd(AdType::BANNER);
  EXPECT_EQ(Admob().getBannerAd(), nullptr);
  EXPECT_FALSE(Admob().IsBannerAdLoaded());
  EXPECT_FALSE(Admob().ShowAd(AdType::BANNER));
  Admob().DisposeAd(AdType::BANNER);  // twice is harmless

  Admob().createRewardedVideoAd(kRewardedId, &mReceiver);
  Advance(2);
  // Disposal treats this type differently from the banner above: the rewarded ad object stays and
  // can still be shown.
  Admob().DisposeAd(AdType::REWARDED_VIDEO);
  EXPECT_NE(Admob().getRewardedVideoAd(), nullptr);
  EXPECT_TRUE(Admob().ShowAd(AdType::REWARDED_VIDEO));
}

TEST_F(AdmobAdNetworkTest, CreationLogsAndRefusesMissingArguments) {
  // Returns the name of the parameter that was refused, or a plain text when nothing was thrown,
  // so a missing check shows up as a readable mismatch.
  const auto name = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const ArgumentNullException& e) {
      return e.ParamName();
    }
    return std::string("nothing raised");
  };
  EXPECT_EQ(name([&] { Admob().initialize(nullptr); }), "gameObject");
  EXPECT_EQ(name([&] { Admob().createBannerAd(kBannerId, nullptr); }), "cb");
  EXPECT_EQ(name([&] { Admob().createInterstitialAd("", &mReceiver); }), "ad_id");
  // Both arguments are missing here; the answer "cb" shows that the callback is checked before the
  // id.
  EXPECT_EQ(name([&] { Admob().createRewardedVideoAd("", nullptr); }), "cb");
  EXPECT_EQ(Admob().getBannerAd(), nullptr);

  Admob().createBannerAd(kBannerId, &mReceiver);
  Admob().createInterstitialAd(kInterstitialId, &mReceiver);
  Admob().createRewardedVideoAd(kRewardedId, &mReceiver);
  EXPECT_TRUE(log.HasLine("createBannerAd"));
  EXPECT_TRUE(log.HasLine("createInterstitialAd"));
  EXPECT_TRUE(log.HasLine("Trivora:AdmobAdNetworkcreateRewardedVideoAd:" + kRewardedId + ":cb:RecordingReceiver"));
  EXPECT_EQ(Admob().getRewardedVideoAd()->AdUnitId(), kRewardedId);
}

TEST_F(AdmobAdNetworkTest, AForgottenReceiverHearsNothingMore) {
  Admob().createBannerAd(kBannerId, &mReceiver);
  // Forgotten while the banner is still loading: the load carries on and the adapter's state
  // changes, but no status is sent.
  Admob().ForgetCallback(&mReceiver);
  Advance(2);
  EXPECT_TRUE(Admob().IsBannerAdLoaded());
  EXPECT_EQ(mReceiver.statuses, Lines{});
}

TEST_F(AdmobAdNetworkTest, TheBannerHolderKeepsOnlyAdMobBanners) {
  Admob().createBannerAd(kBannerId, &mReceiver);
  Admob().createInterstitialAd(kInterstitialId, &mReceiver);
  Banner holder;
  EXPECT_EQ(Banner::TAG, "Trivora:BannerWrapper");
  // A banner handed over under another network's type is not kept, so the holder stays empty.
  holder.set(Admob().getBannerAd(), AdConstants::AdNetworkType::FACEBOOK_AUDIENCE_NETWORK);
  EXPECT_EQ(holder.getBanner(AdConstants::AdNetworkType::ADMOB_NETWORK), nullptr);
  holder.set(Admob().getBannerAd(), AdConstants::AdNetworkType::ADMOB_NETWORK);
  EXPECT_EQ(holder.getBanner(AdConstants::AdNetworkType::ADMOB_NETWORK), Admob().getBannerAd());
  EXPECT_EQ(holder.getBanner(AdConstants::AdNetworkType::FACEBOOK_AUDIENCE_NETWORK), nullptr);
  // The ad only has to exist, not to be loaded. An interstitial under the AdMob type is refused
  // with an exception rather than ignored.
  EXPECT_THROW(holder.set(Admob().getInterstitialAd(), AdConstants::AdNetworkType::ADMOB_NETWORK), std::bad_cast);
  holder.reset();
  EXPECT_EQ(holder.getBanner(AdConstants::AdNetworkType::ADMOB_NETWORK), nullptr);
}

}  // namespace
}  // namespace adtest
