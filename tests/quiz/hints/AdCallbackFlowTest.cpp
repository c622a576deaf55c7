// The controller's ad callback on the real scene: its argument checks, a
// closed interstitial leading back to the mode selection on the main thread,
// a reward only for a rewarded ad, and a callback that outlives its
// controller doing nothing.

#include <gtest/gtest.h>

#include "ads/AdMgrCb.h"
#include "core/ArgumentNullException.h"
#include "engine/MainThreadDispatcher.h"
#include "quiz/hints/HelpsFixture.h"

using AdType = AdConstants::AdType;

TEST_F(HelpsTest, TheAdCallbackNamesItsMissingArguments) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  try {
    GameController::AdMgrCb callback(nullptr);
    FAIL() << "made without a controller";
  } catch (const ArgumentNullException& error) {
    EXPECT_EQ(error.ParamName(), "gc");
  }
  try {
    Hub().adManagerCallback().OnAdLoaded(nullptr, AdType::REWARDED_VIDEO);
    FAIL() << "a load without the network's ad";
  } catch (const ArgumentNullException& error) {
    EXPECT_EQ(error.ParamName(), "child");
  }
}

TEST_F(HelpsTest, AClosedInterstitialReturnsToTheModeSelectionOnTheNextFrame) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  Hub().adManagerCallback().OnAdClosed(AdType::INTERSTITIAL);
  EXPECT_TRUE(log.Contains("AdManagerCallback:OnAdClosed:INTERSTITIAL"));
  EXPECT_EQ(Hub().currentWindow(), Windows::GAME_SCREEN) << "posted to the main thread, not run inside the call";
  RunFrames(2);
  EXPECT_EQ(Hub().currentWindow(), Windows::MODE_SELECTION_SCREEN);
}

TEST_F(HelpsTest, OnlyARewardedAdsRewardRevealsTheAnswer) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  for (AdType type : {AdType::BANNER, AdType::INTERSTITIAL}) {
    Hub().adManagerCallback().OnUserEarnedReward(type);
    RunFrames(2);
    EXPECT_EQ(Hub().mAnswerUsedCounter, 0) << AdConstants::Name(type);
  }
  Hub().adManagerCallback().OnUserEarnedReward(AdType::REWARDED_VIDEO);
  RunFrames(2);
  EXPECT_EQ(Hub().mAnswerUsedCounter, 1);
  EXPECT_EQ(TextAt(kAnswerBox).text(), ShownAnswer());
}

TEST_F(HelpsTest, ACallbackThatOutlivesItsControllerDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  GameController::AdMgrCb& callback = Hub().adManagerCallback();
  StopGame();
  // Nothing reaches the gone controller, and nothing is posted for it.
  callback.OnAdClosed(AdType::INTERSTITIAL);
  callback.OnUserEarnedReward(AdType::REWARDED_VIDEO);
  callback.OnAdClosed(AdType::REWARDED_VIDEO);
  callback.RemoveAd(AdType::BANNER);
  EXPECT_FALSE(engine::MainThreadDispatcher::Instance().HasPending());
  EXPECT_EQ(engine::MainThreadDispatcher::Instance().RunPending(), 0);
}
