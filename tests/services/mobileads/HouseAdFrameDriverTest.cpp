#include "engine/EngineFixture.h"
#include "services/mobileads/AdEventJournal.h"
#include "services/mobileads/HouseAdFrameDriver.h"
#include "services/mobileads/HouseAdNetwork.h"

namespace services {
namespace {

class HouseAdFrameDriverTest : public EngineTest {
 protected:
  void TearDown() override {
    engine.System<HouseAdFrameDriver>().Drive(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(HouseAdFrameDriverTest, FramesOfUnscaledTimeLoadAdsAndRunTheCountdown) {
  HouseAdSettings settings;
  settings.loadDelaySeconds = 1;
  settings.rewardedSeconds = 2;
  HouseAdNetwork network(settings);  // the engine's unscaled clock
  engine.System<HouseAdFrameDriver>().Drive(&network);
  engine::Time::SetTimeScale(0);  // a paused game still plays its ads

  AdEventJournal journal;
  auto rewarded = network.CreateRewardedAd("5224354917");
  rewarded->AddEventHandlers(journal.Handlers());
  RunFrames(1);
  rewarded->LoadAd(AdRequest{});
  RunSeconds(0.9f);
  ASSERT_TRUE(network.WaitUntilEventsRaised(std::chrono::seconds(10)));
  EXPECT_FALSE(rewarded->IsLoaded());
  RunSeconds(0.2f);
  ASSERT_TRUE(network.WaitUntilEventsRaised(std::chrono::seconds(10)));
  EXPECT_TRUE(rewarded->IsLoaded());

  rewarded->Show();
  RunSeconds(2.1f);
  ASSERT_TRUE(network.WaitUntilEventsRaised(std::chrono::seconds(10)));
  EXPECT_TRUE(network.Screen().fullScreen.rewardEarned);
  EXPECT_EQ(journal.Events(), (std::vector<std::string>{"loaded", "opening", "reward coins " + std::to_string(1.0)}));
}

// On a phone a full-screen ad sends the game to the background; the house
// ad, drawn in the game's own window, pauses the application the same way.
TEST_F(HouseAdFrameDriverTest, AFullScreenAdPausesTheApplicationUntilItCloses) {
  HouseAdSettings settings;
  settings.loadDelaySeconds = 0.1;
  settings.interstitialSeconds = 0.5;
  HouseAdNetwork network(settings);
  engine.System<HouseAdFrameDriver>().Drive(&network);
  auto interstitial = network.CreateInterstitialAd("1033173712");
  interstitial->LoadAd(AdRequest{});
  RunSeconds(0.2f);
  ASSERT_TRUE(network.WaitUntilEventsRaised(std::chrono::seconds(10)));
  ASSERT_TRUE(interstitial->IsLoaded());
  EXPECT_FALSE(engine.applicationPaused());

  interstitial->Show();
  RunFrames(1);
  EXPECT_TRUE(engine.applicationPaused());
  RunSeconds(0.6f);
  ASSERT_TRUE(network.Close());
  RunFrames(1);
  EXPECT_FALSE(engine.applicationPaused());

  // An ad left on screen when the network stops being driven lets the game go.
  auto second = network.CreateInterstitialAd("1033173712");
  second->LoadAd(AdRequest{});
  RunSeconds(0.2f);
  ASSERT_TRUE(network.WaitUntilEventsRaised(std::chrono::seconds(10)));
  second->Show();
  RunFrames(1);
  ASSERT_TRUE(engine.applicationPaused());
  engine.System<HouseAdFrameDriver>().Drive(nullptr);
  EXPECT_FALSE(engine.applicationPaused());
}

}  // namespace
}  // namespace services
