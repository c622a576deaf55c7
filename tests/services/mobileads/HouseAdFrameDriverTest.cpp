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

}  // namespace
}  // namespace services
