/*
 * Checks how the rules take their values from a remote configuration in three chained steps:
 * register the defaults, fetch, activate. Only then are the values copied and IsConfigFetched
 * turns true. The chain moves on as main-thread work, so a test sees progress only when it pumps
 * the dispatcher, and a step that does not complete ends the chain before the copy. The embedded
 * service reads documents the tests write to files, while a scripted service supplies the
 * cancelled and failed steps. How far a chain got is read from the log, so the loops over failures
 * clear it before each case.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "AdTestSupport.h"
#include "services/firebase/remoteconfig/RemoteConfig.h"

namespace adtest {
namespace {

// A remote configuration whose steps end as the test says, to reach the
// cancelled and failed branches that the embedded service never takes.
class ScriptedRemoteConfig : public services::RemoteConfig {
 public:
  enum class Step { Defaults, Fetch, Activate };
  std::map<Step, services::TaskStatus> outcomes;  // Completed where not listed

  // Keeps the defaults even when the step is scripted to end badly, so that GetValue can answer
  // from them and a test can compare them. As in the other steps, the completion is queued and not
  // called here, so the chain waits for a pump.
  void SetDefaultsAsync(const services::RemoteConfigDefaults& defaults,
                        services::TaskCallback<services::NoValue> done) override {
    registered = defaults;
    services::CompleteOnMainThread(std::move(done), Result<services::NoValue>(Step::Defaults, {}));
  }
  void FetchAsync(services::TaskCallback<services::NoValue> done) override {
    services::CompleteOnMainThread(std::move(done), Result<services::NoValue>(Step::Fetch, {}));
  }
  void ActivateAsync(services::TaskCallback<bool> done) override {
    // Activation answers false even when it completes; the rules still have to read their values
    // after it.
    services::CompleteOnMainThread(std::move(done), Result<bool>(Step::Activate, false));
  }
  services::RemoteConfigValue GetValue(const std::string& key) const override {
    // Answers with the registered default as text. The lookup throws for a key that was not
    // registered, so the defaults step has to come first.
    return {key, services::EmbeddedRemoteConfig::DefaultAsText(registered.at(key)),
            services::RemoteConfigValueSource::Default};
  }

  services::RemoteConfigDefaults registered;

 private:
  // Turns the scripted outcome of a step into a task result; a step with no entry completes. The
  // value is passed on only on success, and the failure's message is the text the tests expect at
  // the end of the error lines.
  template <class T>
  services::TaskResult<T> Result(Step step, T value) const {
    const auto found = outcomes.find(step);
    const services::TaskStatus status = found == outcomes.end() ? services::TaskStatus::Completed : found->second;
    if (status == services::TaskStatus::Canceled) return services::TaskResult<T>::Cancelled();
    if (status == services::TaskStatus::Faulted) return services::TaskResult<T>::Failure(7, "quota exceeded");
    return services::TaskResult<T>::Success(value);
  }
};

using RulesTest = AdTest;

TEST_F(RulesTest, StartUpChainCopiesThePublishedDocument) {
  // The flags and numbers differ from the registered defaults, for example 5 clicks against 2 and
  // 90 seconds against 3600, so a default left in place would be noticed.
  const std::string address = PublishRules(R"({
    "FAN_Enabled": true, "Admob_Enabled": false, "Disabled_Devices": "SM-A105F, Pixel 7",
    "preload_ads": true, "disable_ads_on_x_num_of_clicks": 5, "disable_for_x_seconds": 90,
    "admob_banner_ad_id": "1111111111", "admob_interstitial_ad_id": "2222222222",
    "admob_rewarded_video_ad_id": "3333333333", "facebook_banner_ad_id": "4444444444444444",
    "facebook_interstitial_ad_id": "5555555555555555", "facebook_rewarded_video_ad_id": "6666666666666666",
    "confirm_before_showing_rewarded_ads": false})");
  const Rules& rules = FetchedRules(address);

  EXPECT_TRUE(rules.isFANenabled());
  EXPECT_FALSE(rules.isAdMobEnabled());
  EXPECT_EQ(rules.getDisabledDevicesList(), "sm-a105f, pixel 7");  // lower-cased when copied
  EXPECT_TRUE(rules.isPreloadAds());
  EXPECT_EQ(rules.getDisableAdsOnXClicks(), 5);
  EXPECT_EQ(rules.getDisableForXSeconds(), 90);
  EXPECT_EQ(rules.GetAdmobBannerAdId(), "1111111111");
  EXPECT_EQ(rules.GetAdmobInterstitialAdId(), "2222222222");
  EXPECT_EQ(rules.GetAdmobRewardedVideoAdId(), "3333333333");
  EXPECT_EQ(rules.getFacebookBannerAdId(), "4444444444444444");
  EXPECT_EQ(rules.GetFacebookInterstitialAdId(), "5555555555555555");
  EXPECT_EQ(rules.GetFacebookRewardedVideoAdId(), "6666666666666666");
  EXPECT_FALSE(rules.isConfirmBeforeShowingRewardedAdEnabled());

  // The wording, spelling included, has to match what the rules log.
  const Lines chain = {"Rules: Constructor",
                       "setDefaultRulesAsync",
                       "setDefaultRules was successfull.",
                       "Fetching data...",
                       "FetchDataAsync was successfull.",
                       "ActivateAsync was successfull.",
                       "readParams",
                       "readParams: mFacebookEnabled:True",
                       "readParams: mAdMobEnabled:False",
                       "isConfigFetched:True"};
  Lines logged;
  // Lines outside the chain are skipped, so other logging may come in between, but a chain line
  // that is missing, repeated or out of order makes the comparison fail.
  for (const std::string& line : log.sink().Lines()) {
    if (std::find(chain.begin(), chain.end(), line) != chain.end()) logged.push_back(line);
  }
  EXPECT_EQ(logged, chain);
  EXPECT_TRUE(log.HasLine("isFANenabled:True"));
  EXPECT_TRUE(log.HasLine("isAdMobEnabled:False"));
  EXPECT_TRUE(log.HasLine("ismDontAskPermissionToShowRewardedAdEnabled:False"));
}

TEST_F(RulesTest, NothingPublishedLeavesTheRegisteredDefaults) {
  // An empty address and a document without keys must both let the chain complete; neither counts
  // as a failed fetch.
  for (const std::string& document : {std::string(), PublishRules("{}")}) {
    SCOPED_TRACE(document.empty() ? "no address" : "empty document");
    const Rules& rules = FetchedRules(document);
    // These two flags are the reverse of the values the rules start with, which shows that the
    // defaults were really copied.
    EXPECT_FALSE(rules.isFANenabled());
    EXPECT_TRUE(rules.isAdMobEnabled());
    // Registered as "NONE" and lower-cased on copying, like a published list.
    EXPECT_EQ(rules.getDisabledDevicesList(), "none");
    EXPECT_FALSE(rules.isPreloadAds());
    EXPECT_EQ(rules.getDisableAdsOnXClicks(), 2);
    EXPECT_EQ(rules.getDisableForXSeconds(), 3600);
    EXPECT_EQ(rules.GetAdmobBannerAdId(), Deployment().admobBannerAdId);
    EXPECT_EQ(rules.GetAdmobInterstitialAdId(), Deployment().admobInterstitialAdId);
    EXPECT_EQ(rules.GetAdmobRewardedVideoAdId(), Deployment().admobRewardedVideoAdId);
    EXPECT_EQ(rules.getFacebookBannerAdId(), Deployment().facebookBannerAdId);
    EXPECT_TRUE(rules.isConfirmBeforeShowingRewardedAdEnabled());
  }
}

TEST_F(RulesTest, BeforeTheChainCompletesTheInitialValuesHold) {
  // Nothing is pumped in this test, so the chain cannot get as far as copying values.
  const Rules& rules = StartRules("");
  EXPECT_FALSE(rules.IsConfigFetched());
  EXPECT_FALSE(rules.isAdMobEnabled());
  EXPECT_TRUE(rules.isFANenabled());
  // Still in upper case, because the initial value has not been through the copy.
  EXPECT_EQ(rules.getDisabledDevicesList(), "NONE");
  EXPECT_EQ(rules.getDisableAdsOnXClicks(), 2);
  EXPECT_EQ(rules.getDisableForXSeconds(), 3600);
  EXPECT_TRUE(rules.GetAdmobBannerAdId().empty());
  EXPECT_TRUE(rules.isConfirmBeforeShowingRewardedAdEnabled());
  EXPECT_TRUE(log.HasLine("isAdMobEnabled:False"));
  EXPECT_TRUE(log.HasLine("isFANenabled:True"));
}

TEST_F(RulesTest, AFailedFetchStopsTheChainWithTheInitialValues) {
  struct Case {
    const char* name;
    bool network;
    std::string document;  // written to a file; empty: a file that does not exist
  };
  // The first document is well formed and would turn AdMob on, so only the lack of a network can
  // stop it. The last is valid JSON, but an array instead of an object.
  const std::vector<Case> cases = {
      {"no network", false, R"({"Admob_Enabled": true})"},
      {"missing document", true, ""},
      {"not an object of keys", true, R"(["Admob_Enabled"])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the wait below would be met at once by the failure line of the previous case.
    log.sink().Clear();
    // Reachability is state of the whole application and outlasts a round, so each case sets it.
    engine::Application::SetInternetReachability(c.network ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                           : engine::NetworkReachability::NotReachable);
    const std::string address = c.document.empty() ? (mFolder / "nowhere.json").string() : PublishRules(c.document);
    const Rules& rules = StartRules(address);
    ASSERT_TRUE(PumpUntil([&] { return log.HasLine("FetchDataAsync failed."); }));
    EXPECT_FALSE(rules.IsConfigFetched());
    EXPECT_FALSE(rules.isAdMobEnabled());
    EXPECT_FALSE(log.HasLine("FetchDataAsync was successfull."));
    EXPECT_FALSE(log.HasLine("readParams"));
    const auto entries = log.sink().Entries();
    // The wait above has already seen this line in the log, so the search finds it and the result
    // can be dereferenced.
    const auto failed =
        std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.line == "FetchDataAsync failed."; });
    EXPECT_EQ(failed->level, engine::LogLevel::Error);
  }
}

TEST_F(RulesTest, EachStepThatDoesNotCompleteStopsTheChain) {
  using Step = ScriptedRemoteConfig::Step;
  struct Case {
    Step step;
    services::TaskStatus status;
    std::string errorLine;
  };
  // A cancelled and a failed fetch log the same line, whereas the other two steps tell them apart
  // and add the service's message on failure.
  const std::vector<Case> cases = {
      {Step::Defaults, services::TaskStatus::Canceled, "setDefaultRules was canceled."},
      {Step::Defaults, services::TaskStatus::Faulted, "setDefaultRules encountered an error: quota exceeded"},
      {Step::Fetch, services::TaskStatus::Canceled, "FetchDataAsync failed."},
      {Step::Fetch, services::TaskStatus::Faulted, "FetchDataAsync failed."},
      {Step::Activate, services::TaskStatus::Canceled, "ActivateAsync was canceled."},
      {Step::Activate, services::TaskStatus::Faulted, "ActivateAsync encountered an error: quota exceeded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorLine);
    log.sink().Clear();
    // Declared before the rules so that it outlives them: locals are destroyed in reverse order,
    // and the rules work over this service.
    ScriptedRemoteConfig service;
    service.outcomes[c.step] = c.status;
    const Rules rules(service, Deployment());
    ASSERT_TRUE(PumpUntil([&] { return log.HasLine(c.errorLine); }));
    engine::MainThreadDispatcher::Instance().RunPending();  // nothing further is under way
    EXPECT_FALSE(rules.IsConfigFetched());
    EXPECT_FALSE(log.HasLine("readParams"));
    // The error has to be the last entry, which shows that no later step logged anything after it.
    EXPECT_EQ(log.sink().Entries().back().level, engine::LogLevel::Error);
    EXPECT_EQ(log.sink().Entries().back().line, c.errorLine);
  }
}

TEST_F(RulesTest, TheThirteenDefaultsAreRegisteredWithTheirKinds) {
  ScriptedRemoteConfig service;
  const Rules rules(service, Deployment());
  ASSERT_TRUE(PumpUntil([&] { return rules.IsConfigFetched(); }));  // activation answered "nothing new"
  // The kind of each value counts as well as the value: the two numbers are 64-bit integers and
  // the ids are strings. The device list is registered in upper case, since lower-casing happens
  // only when it is copied.
  const services::RemoteConfigDefaults expected = {
      {"FAN_Enabled", false},
      {"Admob_Enabled", true},
      {"Disabled_Devices", std::string("NONE")},
      {"preload_ads", false},
      {"disable_ads_on_x_num_of_clicks", std::int64_t{2}},
      {"disable_for_x_seconds", std::int64_t{3600}},
      {"admob_banner_ad_id", Deployment().admobBannerAdId},
      {"admob_interstitial_ad_id", Deployment().admobInterstitialAdId},
      {"admob_rewarded_video_ad_id", Deployment().admobRewardedVideoAdId},
      {"facebook_banner_ad_id", Deployment().facebookBannerAdId},
      {"facebook_interstitial_ad_id", Deployment().facebookInterstitialAdId},
      {"facebook_rewarded_video_ad_id", Deployment().facebookRewardedVideoAdId},
      {"confirm_before_showing_rewarded_ads", true},
  };
  EXPECT_EQ(service.registered, expected);
}

TEST_F(RulesTest, ACompletionAfterTheRulesAreGoneDoesNothing) {
  {
    ScriptedRemoteConfig service;
    // The constructor starts the chain, and both objects are gone at the closing brace, before the
    // queued completion of the first step has run.
    const Rules rules(service, Deployment());
  }
  // Without a completion still waiting, the run below would prove nothing.
  EXPECT_TRUE(engine::MainThreadDispatcher::Instance().HasPending());
  engine::MainThreadDispatcher::Instance().RunPending();
  EXPECT_FALSE(log.HasLine("setDefaultRules was successfull."));
}

TEST_F(RulesTest, TheGameHasOneSetOfRulesOverTheInstalledService) {
  // The game's rules live for the rest of the process, and an earlier test
  // of this program (a game that got its cloud check) may already have made
  // them over another service: they are made here in a process of their own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in a child process, so its findings come back as one line on stderr,
  // matched by the pattern, along with exit code 0. The service is installed before getInstance is
  // first called, because the rules are made over the installed one. A value of 60 instead of the
  // default 3600 shows that its document was read.
  EXPECT_EXIT(
      {
        services::EmbeddedRemoteConfig installed(
            services::RemoteConfigSettings{PublishRules(R"({"disable_for_x_seconds": 60})")});
        services::RemoteConfig::SetDefaultInstance(&installed);
        const bool fresh = !Rules::IsCreated();
        Rules& rules = Rules::getInstance();
        const bool one = Rules::IsCreated() && &Rules::getInstance() == &rules;
        const bool fetched = PumpUntil([&] { return rules.IsConfigFetched(); });
        std::fprintf(stderr, "fresh=%d one=%d fetched=%d disable_for_x_seconds=%lld\n", fresh, one, fetched,
                     static_cast<long long>(rules.getDisableForXSeconds()));
        std::fflush(stderr);
        std::_Exit(0);  // the rules and the service stay as they are until the process ends
      },
      ::testing::ExitedWithCode(0), "fresh=1 one=1 fetched=1 disable_for_x_seconds=60");
}

}  // namespace
}  // namespace adtest
