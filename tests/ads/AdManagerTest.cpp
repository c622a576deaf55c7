/*
 * Runs the ad manager against a simulated ad network with hand-set clocks and checks what the game
 * gets to hear. A typical test fetches the rules, requests an ad, lets time pass until it has
 * loaded, shows it, and then clicks or closes it on the simulated screen. The resulting statuses
 * go through a receiver for the ad type, which writes the log, counts clicks and calls the
 * recording game. Click count, saved timestamp and mUtcNow decide together whether ads are paused.
 * The order matters: showing an ad that has not been requested and loaded answers false.
 */
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "core/ArgumentNullException.h"

namespace adtest {
namespace {

using AdType = AdConstants::AdType;
using AdUnitStatus = AdConstants::AdUnitStatus;

// A failed ASSERT inside these helpers ends only the helper; the test that called it carries on
// and may report follow-up failures.
class AdManagerTest : public AdTest {
 protected:
  // Requests banner and interstitial and lets both load.
  void LoadBannerAndInterstitial() {
    ASSERT_TRUE(Manager().requestAd(AdType::BANNER, &mGame));
    ASSERT_TRUE(Manager().requestAd(AdType::INTERSTITIAL, &mGame));
    // Two seconds are enough for the simulated load; until then ShowAd answers false.
    Advance(2);
  }
  // A banner click as the player makes it: tap the strip on screen.
  void ClickBanner() {
    ASSERT_TRUE(mHouseAds->ClickBanner());
    // Passes on what the tap caused before the caller looks at the click count or the recorded
    // calls.
    Deliver();
  }
  int Count(const std::string& call) const {
    // Compares whole entries, so the ad type has to be part of the text, as in "RemoveAd BANNER".
    return static_cast<int>(std::count(mGame.calls.begin(), mGame.calls.end(), call));
  }
};

TEST_F(AdManagerTest, NoAdsUntilTheRulesAreFetched) {
  struct Case {
    const char* name;
    bool network;
    bool waitForChain;
  };
  // Two ways to have no rules: with the network up the requests come before the fetch is done, and
  // with it down the test waits until the fetch has failed. Both must refuse ads in the same way.
  for (const Case& c : {Case{"not fetched yet", true, false}, Case{"fetch failed", false, true}}) {
    SCOPED_TRACE(c.name);
    engine::Application::SetInternetReachability(c.network ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                           : engine::NetworkReachability::NotReachable);
    // The manager works on a plain pointer to its rules, so the old one goes before the rules are
    // replaced, and the case runs on a manager that uses the new ones.
    mManager.reset();
    Rules& rules = StartRules(PublishRules("{}"));
    if (c.waitForChain) {
      ASSERT_TRUE(PumpUntil([&] { return log.HasLine("FetchDataAsync failed."); }));
    }
    // Drops the lines written while starting, so that those found below come from the requests.
    log.sink().Clear();
    for (const AdType type : {AdType::BANNER, AdType::INTERSTITIAL, AdType::REWARDED_VIDEO}) {
      EXPECT_FALSE(Manager().requestAd(type, &mGame));
      EXPECT_FALSE(Manager().ShowAd(type));
    }
    EXPECT_FALSE(rules.IsConfigFetched());
    // Without fetched rules the answer is that ads are disabled; the defaults are not used to let
    // them through.
    EXPECT_TRUE(Manager().isAdsDisabled());
    EXPECT_TRUE(log.HasLine("AdManager:isConfigFetched is false"));
    EXPECT_TRUE(log.HasLine("AdManager:isAdsDisabled:returned true"));
    // The refusal comes before the adapter: no ad object has been created for it.
    EXPECT_EQ(Admob().getBannerAd(), nullptr);
    EXPECT_EQ(Admob().getInterstitialAd(), nullptr);
    EXPECT_EQ(Admob().getRewardedVideoAd(), nullptr);
  }
}

TEST_F(AdManagerTest, AdMobSwitchedOffRemotelyRequestsNothing) {
  FetchedRules(PublishRules(R"({"Admob_Enabled": false})"));
  log.sink().Clear();
  EXPECT_FALSE(Manager().requestAd(AdType::BANNER, &mGame));
  EXPECT_FALSE(Manager().ShowAd(AdType::BANNER));
  EXPECT_EQ(Admob().getBannerAd(), nullptr);
  // Looks through the entries and not just the lines, because the level has to be Error as well.
  const auto entries = log.sink().Entries();
  const auto error = std::find_if(entries.begin(), entries.end(), [](const auto& e) {
    return e.line == "ADMOB IS NOT ENABLED. PLEASE ENABLE ADMOB IN REMOTE CONFIG";
  });
  ASSERT_NE(error, entries.end());
  EXPECT_EQ(error->level, engine::LogLevel::Error);
  // With AdMob off the other network is named as current, although the banner request was refused
  // and went to neither.
  EXPECT_EQ(Manager().getCurrentAdNetwork(), AdConstants::AdNetworkType::FACEBOOK_AUDIENCE_NETWORK);
}

TEST_F(AdManagerTest, DeviceModelsInTheDisabledListGetNoAds) {
  struct Case {
    std::string list;
    std::string model;
    bool disabled;
  };
  // The whole model name is searched for inside the whole list, ignoring case. "sm-a105f" is found
  // in "xsm-a105fx", but not in "sm-a105", which is one character short.
  const std::vector<Case> cases = {
      {"SM-A105F", "SM-A105F", true},
      {"SM-A105F", "sm-a105f", true},                // either side in any case
      {"Pixel 7;SM-A105F|Redmi", "sm-a105f", true},  // separators play no part
      {"xSM-A105Fx", "SM-A105F", true},              // inside a longer entry
      {"NONE", "Desktop", false},
      {"SM-A105", "SM-A105F", false},  // the list must hold the whole model
      {"NONE", "", false},             // a platform that names no model
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list + " / " + c.model);
    mManager.reset();
    // The list is pasted into the JSON unescaped, so a case with a quote or backslash in it would
    // produce broken rules.
    FetchedRules(PublishRules(R"({"Disabled_Devices": ")" + c.list + R"("})"));
    engine::Application::SetDeviceModel(c.model);
    log.sink().Clear();
    EXPECT_EQ(Manager().isAdsDisabled(), c.disabled);
    EXPECT_EQ(Manager().requestAd(AdType::BANNER, &mGame), !c.disabled);
    EXPECT_EQ(log.HasLine("AdManager:Device Blacklisted,hence ads disabled"), c.disabled);
    EXPECT_TRUE(log.HasLine("AdManager:Your DeviceModel:" + [&] {
      std::string lower = c.model;
      // Taking unsigned char matters: tolower is undefined for negative values, which a plain char
      // can have.
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
      return lower;
    }()));
  }
}

TEST_F(AdManagerTest, RequestsBuildTheIdsFromThePublisherAndTheRules) {
  FetchedRules(PublishRules(
      R"({"admob_banner_ad_id": "1111111111", "admob_interstitial_ad_id": "2222222222", "admob_rewarded_video_ad_id": "3333333333"})"));
  // The ad unit id is publisher and unit id joined with nothing in between, so the publisher value
  // has to bring its own separator.
  const std::string publisher = Deployment().admobPublisherId;
  ASSERT_TRUE(Manager().requestAd(AdType::BANNER, &mGame));
  ASSERT_TRUE(Manager().requestAd(AdType::INTERSTITIAL, &mGame));
  ASSERT_TRUE(Manager().requestAd(AdType::REWARDED_VIDEO, &mGame));
  EXPECT_EQ(Admob().getBannerAd()->AdUnitId(), publisher + "1111111111");
  EXPECT_EQ(Admob().getInterstitialAd()->AdUnitId(), publisher + "2222222222");
  EXPECT_EQ(Admob().getRewardedVideoAd()->AdUnitId(), publisher + "3333333333");
  // The callback is logged by its class name, so renaming RecordingGame breaks this line.
  EXPECT_TRUE(log.HasLine("AdManager::requestAd:BANNER:cb:RecordingGame"));
  EXPECT_TRUE(log.HasLine("Requesting Banner Ad:" + publisher + "1111111111"));
  EXPECT_TRUE(log.HasLine("Requesting Interstitial Ad:" + publisher + "2222222222"));
  EXPECT_TRUE(log.HasLine("Requesting Rewarded Ad:" + publisher + "3333333333"));
  EXPECT_EQ(Manager().getCurrentAdNetwork(), AdConstants::AdNetworkType::ADMOB_NETWORK);
  // A type the game never asks for reaches no network, but the answer is yes.
  EXPECT_TRUE(Manager().requestAd(AdType::NATIVE, &mGame));
}

TEST_F(AdManagerTest, TheSecondClickRemovesTheAdsAndPausesThemForTheConfiguredSeconds) {
  FetchedRules();
  LoadBannerAndInterstitial();
  ASSERT_TRUE(Manager().ShowAd(AdType::BANNER));

  // Below the limit of two a click is only counted: the game is not told to remove anything, and
  // no timestamp is stored.
  ClickBanner();
  EXPECT_EQ(Manager().ClickCount(), 1);
  EXPECT_EQ(Count("RemoveAd BANNER"), 0);
  EXPECT_FALSE(mStore->HasKey(AdConstants::AD_SAVED_TIMESTAMP));

  // The second click follows the interstitial out of the game.
  ASSERT_TRUE(Manager().ShowAd(AdType::INTERSTITIAL));
  Deliver();
  ASSERT_TRUE(mHouseAds->ClickFullScreenAd());
  Deliver();
  EXPECT_EQ(Manager().ClickCount(), 2);
  // The click that reaches the limit tells both callbacks, banner first, even though it was made
  // on the interstitial.
  EXPECT_EQ(mGame.calls,
            (Lines{"OnAdLoaded BANNER", "OnAdLoaded INTERSTITIAL", "RemoveAd BANNER", "RemoveAd INTERSTITIAL"}));
  EXPECT_FLOAT_EQ(mStore->GetFloat(AdConstants::AD_SAVED_TIMESTAMP), static_cast<float>(kFebruary2023));
  EXPECT_TRUE(log.HasLine("AdManager::saveCurrentTimestamp:67108864"));

  struct Moment {
    double secondsAfterClick;
    bool disabled;
  };
  // The default pause is 3600 seconds with the end excluded: at 3599 ads are still off, at exactly
  // 3600 they are back.
  for (const Moment m : {Moment{0, true}, Moment{3599, true}, Moment{3600, false}, Moment{90000, false}}) {
    SCOPED_TRACE(m.secondsAfterClick);
    mUtcNow = Since2021(kFebruary2023 + m.secondsAfterClick);
    EXPECT_EQ(Manager().isAdsDisabled(), m.disabled);
    // Requests follow the same answer, so a pause that has run out needs no further step before
    // the next request.
    EXPECT_EQ(Manager().requestAd(AdType::BANNER, &mGame), !m.disabled);
  }
}

TEST_F(AdManagerTest, AfterThePauseOneMoreClickInTheSameRunPausesAgain) {
  FetchedRules();
  LoadBannerAndInterstitial();
  ASSERT_TRUE(Manager().ShowAd(AdType::BANNER));
  ClickBanner();
  // The banner can still be tapped after this click has reached the limit, as the third one below
  // shows: removal is a call to the game, and the manager does not take the ad down itself.
  ClickBanner();
  ASSERT_TRUE(Manager().isAdsDisabled());

  mUtcNow = Since2021(kFebruary2023 + 4000);
  ASSERT_FALSE(Manager().isAdsDisabled());
  ClickBanner();  // the counter is never reset: the third click is past the limit too
  // One removal each for the second and the third click; the first was below the limit.
  EXPECT_EQ(Count("RemoveAd BANNER"), 2);
  // The new click overwrites the stored time, so the pause runs anew from second 4000. The
  // comparison tolerates four float steps, 32 seconds at this size, which still tells this stamp
  // from the first one.
  EXPECT_FLOAT_EQ(mStore->GetFloat(AdConstants::AD_SAVED_TIMESTAMP), static_cast<float>(kFebruary2023 + 4000));
  EXPECT_TRUE(Manager().isAdsDisabled());
}

TEST_F(AdManagerTest, APauseOutlivesARestartAndTheClickCountDoesNot) {
  FetchedRules();
  LoadBannerAndInterstitial();
  ASSERT_TRUE(Manager().ShowAd(AdType::BANNER));
  ClickBanner();
  ClickBanner();

  // Halfway through the 3600 seconds.
  mUtcNow = Since2021(kFebruary2023 + 1800);
  // The restarted manager finds the stored timestamp and so continues the pause, while its click
  // counter starts at 0 again.
  AdManager& restarted = RestartManager();
  EXPECT_TRUE(restarted.isAdsDisabled());
  EXPECT_FALSE(restarted.requestAd(AdType::BANNER, &mGame));
  EXPECT_FALSE(restarted.ShowAd(AdType::BANNER));

  mUtcNow = Since2021(kFebruary2023 + 3600);
  ASSERT_TRUE(restarted.requestAd(AdType::BANNER, &mGame));
  Advance(2);
  ASSERT_TRUE(restarted.ShowAd(AdType::BANNER));
  // Forgets the removals and loads so far, so that an empty list below speaks for the new click
  // alone.
  mGame.calls.clear();
  ClickBanner();  // the new run's first click
  EXPECT_EQ(restarted.ClickCount(), 1);
  EXPECT_EQ(mGame.calls, Lines{});
  // One click is below the limit again. Had the count been stored too, this click would have been
  // the third and started a new pause.
  EXPECT_FALSE(restarted.isAdsDisabled());
}

TEST_F(AdManagerTest, ClickLimitAndPauseLengthComeFromTheRules) {
  // With a limit of 3, two clicks leave ads on and the third turns them off; 64 seconds later they
  // are back, elapsed time and duration being equal.
  FetchedRules(PublishRules(R"({"disable_ads_on_x_num_of_clicks": 3, "disable_for_x_seconds": 64})"));
  LoadBannerAndInterstitial();
  ASSERT_TRUE(Manager().ShowAd(AdType::BANNER));
  ClickBanner();
  ClickBanner();
  EXPECT_FALSE(Manager().isAdsDisabled());
  ClickBanner();
  EXPECT_TRUE(Manager().isAdsDisabled());
  mUtcNow = Since2021(kFebruary2023 + 64);
  EXPECT_FALSE(Manager().isAdsDisabled());
  // Both numbers are printed without a separator, so the expected text runs them together.
  EXPECT_TRUE(log.HasLine("AdManager::elapsedTime:64durationToDisableAds:64"));
}

TEST_F(AdManagerTest, RewardedClicksAreNotCounted) {
  FetchedRules();
  ASSERT_TRUE(Manager().requestAd(AdType::REWARDED_VIDEO, &mGame));
  Advance(2);
  ASSERT_TRUE(Manager().ShowAd(AdType::REWARDED_VIDEO));
  Deliver();
  // Three clicks would be past the default limit of two if they counted.
  for (int click = 0; click < 3; ++click) {
    ASSERT_TRUE(mHouseAds->ClickFullScreenAd());
    Deliver();
  }
  EXPECT_EQ(Manager().ClickCount(), 0);
  EXPECT_FALSE(Manager().isAdsDisabled());
}

TEST_F(AdManagerTest, BannerShowsOnlyAfterItHasLoadedAndUntilItIsDisposedOf) {
  FetchedRules();
  ASSERT_TRUE(Manager().requestAd(AdType::BANNER, &mGame));
  EXPECT_FALSE(Manager().ShowAd(AdType::BANNER));  // still loading
  Advance(2);
  EXPECT_EQ(mGame.calls, Lines{"OnAdLoaded BANNER"});
  // The loaded ad itself is handed to the game along with the call.
  EXPECT_EQ(mGame.lastChild, Admob().getBannerAd());
  EXPECT_FALSE(mHouseAds->Screen().banner.visible);  // loaded hidden

  EXPECT_TRUE(Manager().ShowAd(AdType::BANNER));
  EXPECT_TRUE(mHouseAds->Screen().banner.visible);
  EXPECT_EQ(mHouseAds->Screen().banner.position, services::AdPosition::Top);
  EXPECT_TRUE(Manager().ShowAd(AdType::BANNER));  // and again

  // Disposal hides the banner and forgets it. The next request starts from nothing, so its banner
  // has to load again before it can be shown.
  Manager().DisposeAd(AdType::BANNER);
  EXPECT_FALSE(mHouseAds->Screen().banner.visible);
  EXPECT_FALSE(Manager().ShowAd(AdType::BANNER));
  ASSERT_TRUE(Manager().requestAd(AdType::BANNER, &mGame));
  EXPECT_FALSE(Manager().ShowAd(AdType::BANNER));
  Advance(2);
  EXPECT_TRUE(Manager().ShowAd(AdType::BANNER));
}

TEST_F(AdManagerTest, InterstitialShowsOnceAndIsClosedBackToTheGame) {
  FetchedRules();
  ASSERT_TRUE(Manager().requestAd(AdType::INTERSTITIAL, &mGame));
  EXPECT_FALSE(Manager().ShowAd(AdType::INTERSTITIAL));
  Advance(2);
  ASSERT_TRUE(Manager().ShowAd(AdType::INTERSTITIAL));
  Deliver();
  EXPECT_TRUE(mHouseAds->Screen().fullScreen.visible);
  EXPECT_EQ(mHouseAds->Screen().fullScreen.format, services::AdFormat::Interstitial);
  EXPECT_FALSE(mHouseAds->Close());  // not before its countdown ran out
  // Five seconds run the countdown out, and the same Close that was refused above now succeeds.
  Advance(5);
  ASSERT_TRUE(mHouseAds->Close());
  Deliver();
  EXPECT_EQ(mGame.calls, (Lines{"OnAdLoaded INTERSTITIAL", "OnAdClosed INTERSTITIAL"}));
  EXPECT_TRUE(log.HasLine("AdManager::INTERSTITIAL_AD_CLOSED"));
  // Closing uses the interstitial up, unlike the banner, which could be shown twice in a row.
  EXPECT_FALSE(Manager().ShowAd(AdType::INTERSTITIAL));  // a new request is needed
  ASSERT_TRUE(Manager().requestAd(AdType::INTERSTITIAL, &mGame));
  Advance(2);
  EXPECT_TRUE(Manager().ShowAd(AdType::INTERSTITIAL));
}

TEST_F(AdManagerTest, ARewardedAdWatchedToItsEndEarnsTheRewardAndOneClosedEarlyDoesNot) {
  struct Case {
    const char* name;
    double watchedSeconds;
    Lines calls;
  };
  // The reward needs 15 watched seconds. At 14 the ad can already be closed, but the game hears
  // only of the close. Where a reward is earned, it arrives before the close.
  const std::vector<Case> cases = {
      {"watched", 15, {"OnAdLoaded REWARDED_VIDEO", "OnUserEarnedReward REWARDED_VIDEO", "OnAdClosed REWARDED_VIDEO"}},
      {"closed early", 14, {"OnAdLoaded REWARDED_VIDEO", "OnAdClosed REWARDED_VIDEO"}},
  };
  FetchedRules();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one game and one manager, so the calls of the first must not show up in the
    // second.
    mGame.calls.clear();
    ASSERT_TRUE(Manager().requestAd(AdType::REWARDED_VIDEO, &mGame));
    Advance(2);
    ASSERT_TRUE(Manager().ShowAd(AdType::REWARDED_VIDEO));
    Deliver();
    Advance(c.watchedSeconds);
    ASSERT_TRUE(mHouseAds->Close());
    Deliver();
    EXPECT_EQ(mGame.calls, c.calls);
    EXPECT_FALSE(Manager().ShowAd(AdType::REWARDED_VIDEO));  // closed: the next one must be requested
    // Game code is called on the main thread only, whichever thread a status started from.
    for (const std::thread::id thread : mGame.threads) EXPECT_EQ(thread, mMainThread);
  }
}

TEST_F(AdManagerTest, ARewardedAdThatFailsToShowIsReportedAsClosed) {
  FetchedRules();
  ASSERT_TRUE(Manager().requestAd(AdType::INTERSTITIAL, &mGame));
  ASSERT_TRUE(Manager().requestAd(AdType::REWARDED_VIDEO, &mGame));
  Advance(2);
  ASSERT_TRUE(Manager().ShowAd(AdType::INTERSTITIAL));
  Deliver();
  // Another full-screen ad holds the screen: the network refuses to show it.
  EXPECT_TRUE(Manager().ShowAd(AdType::REWARDED_VIDEO));
  Deliver();
  // The game hears a failed show as a close, so code that waits for the ad to end can go on.
  EXPECT_EQ(mGame.calls.back(), "OnAdClosed REWARDED_VIDEO");
  EXPECT_TRUE(log.HasLine("OnAdFailedToShow: Rewarded"));
  EXPECT_TRUE(log.HasLine("AdManager::adStatus:REWARDED_VIDEO:AD_FAILED_TO_SHOW"));
  EXPECT_TRUE(Admob().IsRewardedAdLoaded());  // left as it was
}

TEST_F(AdManagerTest, LoadFailuresReachTheGameAsNothing) {
  services::HouseAdSettings failing = HouseSettings();
  failing.failToLoad = true;
  // Swapped in before the rules are fetched and the first ad is requested, so that the requests
  // below go to the failing network. It reads the fixture's clock through the lambda and therefore
  // follows Advance.
  mHouseAds = std::make_unique<services::HouseAdNetwork>(failing, [this] { return mHouseSeconds; });
  FetchedRules();
  for (const AdType type : {AdType::BANNER, AdType::INTERSTITIAL, AdType::REWARDED_VIDEO}) {
    // The request itself is accepted; the failure comes only with the load.
    ASSERT_TRUE(Manager().requestAd(type, &mGame));
  }
  Advance(2);
  // A failed load leaves the game without a call, so it cannot wait for one; only the log tells.
  EXPECT_EQ(mGame.calls, Lines{});
  for (const char* line : {"AdManager::AD_FAILED_TO_LOAD", "AdManager::INTERSTITIAL_AD_FAILED_TO_LOAD",
                           "AdManager::Rewarded_AD_FAILED_TO_LOAD"}) {
    EXPECT_TRUE(log.HasLine(line)) << line;
  }
  for (const AdType type : {AdType::BANNER, AdType::INTERSTITIAL, AdType::REWARDED_VIDEO}) {
    EXPECT_FALSE(Manager().ShowAd(type));
  }
}

TEST_F(AdManagerTest, DisposalReachesTheAdapterOnlyWithAdMobEnabled) {
  FetchedRules();
  ASSERT_TRUE(Manager().requestAd(AdType::INTERSTITIAL, &mGame));
  ASSERT_TRUE(Manager().requestAd(AdType::REWARDED_VIDEO, &mGame));
  Advance(2);
  Manager().DisposeAd(AdType::REWARDED_VIDEO);  // never destroyed by the adapter
  EXPECT_TRUE(Manager().ShowAd(AdType::REWARDED_VIDEO));
  // The interstitial, unlike the rewarded ad, is dropped from the adapter by its disposal.
  Manager().DisposeAd(AdType::INTERSTITIAL);
  EXPECT_EQ(Admob().getInterstitialAd(), nullptr);

  // Rules that switch AdMob off leave the adapter's ads alone.
  mManager.reset();
  FetchedRules(PublishRules(R"({"Admob_Enabled": false})"));
  Manager().DisposeAd(AdType::REWARDED_VIDEO);
  // Created directly on the adapter, because the manager refuses requests while AdMob is off.
  Admob().createBannerAd("ca-app-pub-3940256099942544/6300978111", &mReceiver);
  Manager().DisposeAd(AdType::BANNER);
  // The banner is still there: with AdMob off the manager did not pass the disposal on.
  EXPECT_NE(Admob().getBannerAd(), nullptr);
}

TEST_F(AdManagerTest, MissingArgumentsAreNamed) {
  FetchedRules();
  // Returns the parameter name carried by the exception. A call that raises nothing yields a text
  // matching no expected name, so the check fails with a readable message.
  const auto name = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const ArgumentNullException& e) {
      return e.ParamName();
    }
    return std::string("nothing raised");
  };
  EXPECT_EQ(name([&] { Manager().requestAd(AdType::BANNER, nullptr); }), "cb");
  EXPECT_EQ(name([] { AdManager::AdNwCallback_Banner receiver(nullptr); }), "adMgr");
  EXPECT_EQ(name([] { AdManager::AdNwCallback_Interstitial receiver(nullptr); }), "adMgr");
  EXPECT_EQ(name([] { AdManager::AdNwCallback_Rewarded receiver(nullptr); }), "adMgr");
  // A status for a type that was never requested has no game callback to go to.
  AdManager::AdNwCallback_Banner banner(&Manager());
  AdManager::AdNwCallback_Interstitial interstitial(&Manager());
  AdManager::AdNwCallback_Rewarded rewarded(&Manager());
  // These statuses have to come before a successful request in this test: once a type has been
  // requested there is a callback, and nothing would be raised. The refused null request above
  // leaves none behind.
  EXPECT_EQ(name([&] { banner.adStatus(AdUnitStatus::AD_LOADED, AdType::BANNER); }), "mAdMgr.mAdMgrCb_Banner");
  EXPECT_EQ(name([&] { interstitial.adStatus(AdUnitStatus::AD_LOADED, AdType::INTERSTITIAL); }),
            "mAdMgr.mAdMgrCb_Interstitial");
  EXPECT_EQ(name([&] { rewarded.adStatus(AdUnitStatus::AD_LOADED, AdType::REWARDED_VIDEO); }),
            "mAdMgr.mAdMgrCb_Rewarded");
  AdManager::Dependencies dependencies;
  // Rules and adapter are filled in so that the null game object is the argument that gets named.
  dependencies.rules = mRules.get();
  dependencies.admob = &Admob();
  EXPECT_EQ(name([&] { AdManager(nullptr, dependencies, Deployment()); }), "gameObject");
}

TEST_F(AdManagerTest, EachReceiverTurnsStatusesIntoGameCalls) {
  struct Case {
    AdType type;
    AdUnitStatus status;
    std::string logLine;  // empty: none besides the status line
    Lines calls;
    // How much the counter rises for this status. Only banner and interstitial clicks have a 1; a
    // rewarded click leaves it alone.
    int clicks;
  };
  const std::vector<Case> cases = {
      {AdType::BANNER, AdUnitStatus::AD_LOADED, "AdManager::BANNER_AD_LOADED", {"OnAdLoaded BANNER"}, 0},
      {AdType::BANNER, AdUnitStatus::AD_FAILED_TO_LOAD, "AdManager::AD_FAILED_TO_LOAD", {}, 0},
      {AdType::BANNER, AdUnitStatus::AD_CLICKED, "AdManager::BANNER_AD_CLICKED", {}, 1},
      {AdType::BANNER, AdUnitStatus::AD_CLOSED, "", {}, 0},
      {AdType::INTERSTITIAL,
       AdUnitStatus::AD_LOADED,
       "AdManager::INTERSTITIAL_AD_LOADED",
       {"OnAdLoaded INTERSTITIAL"},
       0},
      {AdType::INTERSTITIAL, AdUnitStatus::AD_FAILED_TO_LOAD, "AdManager::INTERSTITIAL_AD_FAILED_TO_LOAD", {}, 0},
      {AdType::INTERSTITIAL, AdUnitStatus::AD_CLICKED, "AdManager::INTERSTITIAL_AD_CLICKED", {}, 1},
      {AdType::INTERSTITIAL,
       AdUnitStatus::AD_CLOSED,
       "AdManager::INTERSTITIAL_AD_CLOSED",
       {"OnAdClosed INTERSTITIAL"},
       0},
      {AdType::INTERSTITIAL, AdUnitStatus::AD_USER_EARNED_REWARD, "", {}, 0},
      {AdType::REWARDED_VIDEO,
       AdUnitStatus::AD_LOADED,
       "AdManager::Rewarded_AD_LOADED",
       {"OnAdLoaded REWARDED_VIDEO"},
       0},
      {AdType::REWARDED_VIDEO, AdUnitStatus::AD_FAILED_TO_LOAD, "AdManager::Rewarded_AD_FAILED_TO_LOAD", {}, 0},
      {AdType::REWARDED_VIDEO,
       AdUnitStatus::AD_CLOSED,
       "AdManager::Rewarded_AD_CLOSED",
       {"OnAdClosed REWARDED_VIDEO"},
       0},
      {AdType::REWARDED_VIDEO, AdUnitStatus::AD_FAILED_TO_SHOW, "", {"OnAdClosed REWARDED_VIDEO"}, 0},
      {AdType::REWARDED_VIDEO,
       AdUnitStatus::AD_USER_EARNED_REWARD,
       "AdManager::AD_USER_EARNED_REWARD",
       {"OnUserEarnedReward REWARDED_VIDEO"},
       0},
      {AdType::REWARDED_VIDEO, AdUnitStatus::AD_CLICKED, "", {}, 0},
  };
  // Limit out of reach, so that counted clicks show only in the counter.
  FetchedRules(PublishRules(R"({"disable_ads_on_x_num_of_clicks": 100})"));
  // Each type is requested first to give its receiver a game callback; without one, adStatus
  // raises ArgumentNullException.
  for (const AdType type : {AdType::BANNER, AdType::INTERSTITIAL, AdType::REWARDED_VIDEO}) {
    ASSERT_TRUE(Manager().requestAd(type, &mGame));
  }
  // Receivers are built by hand and fed statuses directly, so combinations the simulated network
  // may not produce can be tried too.
  AdManager::AdNwCallback_Banner banner(&Manager());
  AdManager::AdNwCallback_Interstitial interstitial(&Manager());
  AdManager::AdNwCallback_Rewarded rewarded(&Manager());
  for (const Case& c : cases) {
    const std::string statusLine =
        "AdManager::adStatus:" + AdConstants::Name(c.type) + ":" + AdConstants::Name(c.status);
    SCOPED_TRACE(statusLine);
    mGame.calls.clear();
    log.sink().Clear();
    // The counter keeps rising through the table, so each case looks at the difference.
    const int clicksBefore = Manager().ClickCount();
    // The three receivers have different types, and the casts to their common base let the
    // conditional pick one by reference.
    IAdNetworkCallback& receiver = c.type == AdType::BANNER         ? static_cast<IAdNetworkCallback&>(banner)
                                   : c.type == AdType::INTERSTITIAL ? static_cast<IAdNetworkCallback&>(interstitial)
                                                                    : static_cast<IAdNetworkCallback&>(rewarded);
    receiver.adStatus(c.status, c.type);
    EXPECT_EQ(mGame.calls, c.calls);
    EXPECT_EQ(Manager().ClickCount() - clicksBefore, c.clicks);
    Lines expectedLog = {statusLine};
    if (!c.logLine.empty()) expectedLog.push_back(c.logLine);
    Lines logged;
    for (const std::string& line : log.sink().Lines()) {
      // A prefix test: rfind from position 0 can match only at the start. Lines with a single
      // colon, such as "AdManager:Your DeviceModel:", are left out.
      if (line.rfind("AdManager::", 0) == 0) logged.push_back(line);
    }
    // Order counts: the line for the status comes first, then the receiver's own line if it has
    // one.
    EXPECT_EQ(logged, expectedLog);
  }
}

TEST_F(AdManagerTest, RemovingAdsTellsOnlyTheBannerAndInterstitialCallbacks) {
  FetchedRules();
  Manager().removeAdsCurrentlyBeingShown();  // nothing requested yet: nobody to tell
  EXPECT_EQ(mGame.calls, Lines{});
  // The rewarded ad gets a game of its own, so a call wrongly sent to it cannot hide among those
  // of the other two.
  RecordingGame rewardedGame;
  ASSERT_TRUE(Manager().requestAd(AdType::REWARDED_VIDEO, &rewardedGame));
  ASSERT_TRUE(Manager().requestAd(AdType::BANNER, &mGame));
  // The interstitial has no callback yet and is passed over, without the exception a status would
  // raise.
  Manager().removeAdsCurrentlyBeingShown();
  EXPECT_EQ(mGame.calls, Lines{"RemoveAd BANNER"});
  ASSERT_TRUE(Manager().requestAd(AdType::INTERSTITIAL, &mGame));
  Manager().removeAdsCurrentlyBeingShown();
  // The list has grown over both removals. The banner's callback is kept after the first, so it is
  // told again in the second.
  EXPECT_EQ(mGame.calls, (Lines{"RemoveAd BANNER", "RemoveAd BANNER", "RemoveAd INTERSTITIAL"}));
  EXPECT_EQ(rewardedGame.calls, Lines{});
}

TEST_F(AdManagerTest, TheSavedTimestampIsSecondsSince2021AsAFloat) {
  FetchedRules();
  // A missing key reads as 0 instead of failing.
  EXPECT_EQ(Manager().getSavedTimestamp(), 0.0f);  // never saved
  mUtcNow = Since2021(123456789.4);
  Manager().saveCurrentTimestamp();
  EXPECT_EQ(Manager().getSavedTimestamp(), static_cast<float>(123456789.4));
  // Between 67108864 and 134217728 neighbouring floats are 8 apart. 123456789.4 lies between
  // 123456784 and 123456792 and goes to the nearer, 123456792, so a stamp of this size can be up
  // to 4 seconds off the clock.
  EXPECT_EQ(Manager().getSavedTimestamp(), 123456792.0f);  // the float's 8-second steps
  // The count starts at 0 with the beginning of 2021 and is a double; precision is lost only when
  // the stamp is stored as a float.
  EXPECT_DOUBLE_EQ(AdManager::SecondsSince2021(Since2021(0)), 0.0);
}

}  // namespace
}  // namespace adtest
