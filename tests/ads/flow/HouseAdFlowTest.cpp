// The three house ads through the game controller on the real scene: the
// round's setupAds loads them; the banner shows at the top from
// ShowBannerAd until DisposeBannerAd; the interstitial after the score
// screen counts down, closes with its close button and returns to the mode
// selection; the rewarded ad behind the answer reveal earns its reward when
// its countdown ends, and the revealed answer reaches the game on the main
// thread, while one closed early earns nothing. The view's objects show
// what the network has on screen, and a finger's taps reach the network.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "ads/AdConstants.h"
#include "ads/flow/HouseAdFlowFixture.h"
#include "app/scene/HouseAdViewBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "services/mobileads/HouseAdCreative.h"

using namespace houseadflow;

namespace {

bool IsCreativeBannerLine(const std::string& line) {
  const auto& all = services::HouseAdCreative::All();
  return std::any_of(all.begin(), all.end(), [&](const services::HouseAdCreative& c) { return c.bannerLine == line; });
}

}  // namespace

TEST_F(HouseAdFlowTest, TheAdsCanvasLiesOverTheScreensAndUnderTheDialogs) {
  StartGame();
  ASSERT_NO_FATAL_FAILURE(WaitForAdRules());
  const auto order = [this](const char* canvas) {
    return Find(canvas)->GetComponent<engine::Canvas>()->sortingOrder();
  };
  EXPECT_EQ(order("HouseAdCanvas"), app::kHouseAdCanvasOrder);
  EXPECT_GT(order("HouseAdCanvas"), order("Canvas"));
  EXPECT_LT(order("HouseAdCanvas"), order("DialogCanvas"));
  EXPECT_FALSE(IsActive(kBanner));
  EXPECT_FALSE(IsActive(kFullScreen));
}

TEST_F(HouseAdFlowTest, TheRoundsBannerLoadsHiddenShowsAtTheTopAndGoesWhenDisposed) {
  ASSERT_NO_FATAL_FAILURE(StartQuizRound());
  ASSERT_TRUE(RunUntil([] { return Adapter().IsBannerAdLoaded(); })) << "the round asked for no banner";
  EXPECT_FALSE(IsActive(kBanner)) << "a loaded banner waits for ShowBannerAd";

  Hub().ShowBannerAd();
  RunFrames(1);
  ASSERT_TRUE(IsActive(kBanner));
  const std::string line = Shown(std::string(kBanner) + "/BannerLineText");
  EXPECT_EQ(line, Ads().Screen().banner.line);
  EXPECT_TRUE(IsCreativeBannerLine(line)) << line;
  // A 320 x 50 dp banner hanging from the top edge, at 800 / 360 canvas
  // units per dp, rounded to whole units.
  engine::RectTransform& rect = RectAt(kBanner);
  EXPECT_EQ(rect.anchorMin(), engine::Vector2(0.5f, 1));
  EXPECT_EQ(rect.pivot(), engine::Vector2(0.5f, 1));
  EXPECT_EQ(rect.sizeDelta(), engine::Vector2(711, 111));
  EXPECT_NEAR(rect.screenRect().yMax(), mBackend.ScreenSize().y, 0.5f) << "the strip touches the top of the screen";
  EXPECT_FALSE(IsActive(std::string(kBanner) + "/BannerTestAdMark")) << "this device is no test device";
  EXPECT_FALSE(IsActive(kFullScreen));

  Hub().DisposeBannerAd();
  RunFrames(1);
  EXPECT_FALSE(IsActive(kBanner));
  EXPECT_FALSE(Adapter().IsBannerAdLoaded());
}

TEST_F(HouseAdFlowTest, OnATestDeviceTheAdsCarryTheTestAdMark) {
  ASSERT_NO_FATAL_FAILURE(StartQuizRound(/*testDevice=*/true));
  ASSERT_TRUE(RunUntil([] { return Adapter().IsBannerAdLoaded() && Adapter().IsInterstitialAdLoaded(); }));
  Hub().ShowBannerAd();
  RunFrames(1);
  EXPECT_TRUE(IsActive(std::string(kBanner) + "/BannerTestAdMark"));
  EXPECT_EQ(Shown(std::string(kBanner) + "/BannerTestAdMark/Text"), "Test Ad");

  ASSERT_TRUE(Manager().ShowAd(AdConstants::AdType::INTERSTITIAL));
  RunFrames(1);
  EXPECT_TRUE(IsActive(std::string(kWindow) + "/TestAdMark"));
}

TEST_F(HouseAdFlowTest, TheInterstitialAfterTheScoreScreenCountsDownThenItsCloseButtonReturnsToTheModeSelection) {
  ASSERT_NO_FATAL_FAILURE(StartQuizRound());
  ASSERT_TRUE(RunUntil([] { return Adapter().IsInterstitialAdLoaded(); }));
  Hub().ShowBannerAd();
  RunFrames(1);
  ASSERT_TRUE(IsActive(kBanner));

  Hub().ScoreUIOkBtnClicked();  // the score screen's OK: the banner goes, the interstitial comes
  RunFrames(1);
  EXPECT_FALSE(IsActive(kBanner));
  ASSERT_TRUE(IsActive(kFullScreen));
  const services::HouseFullScreenPanel panel = Panel();
  ASSERT_EQ(panel.format, services::AdFormat::Interstitial);
  EXPECT_EQ(WindowText("AdFormatBadge/AdFormatText"), "Ad");
  EXPECT_EQ(WindowText("HeadlineRibbon/TitleText"), panel.headline);
  EXPECT_EQ(WindowText("FactText"), panel.text);
  EXPECT_FALSE(panel.headline.empty());
  EXPECT_FALSE(panel.text.empty());
  EXPECT_EQ(WindowText("CallToAction/Text"),
            panel.kind == services::HouseAdCreativeKind::PuzzlePromotion ? "Play the puzzle" : "Play the quiz");
  EXPECT_FALSE(IsActive(std::string(kWindow) + "/TestAdMark"));

  // Two seconds before it can be closed: the corner counts down where the close button comes.
  const struct {
    int framesBefore;
    const char* countdown;
    const char* badge;  // nullptr: the close button is there
  } steps[] = {{0, "You can close this ad in 2 s", "2"},
               {kFramesPerSecond, "You can close this ad in 1 s", "1"},
               {kFramesPerSecond + 1, "Tap \xC3\x97 to return to the game", nullptr}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.countdown);
    RunFrames(step.framesBefore);
    EXPECT_EQ(WindowText("CountdownText"), step.countdown);
    EXPECT_EQ(IsActive(kCloseButton), step.badge == nullptr);
    EXPECT_EQ(IsActive(std::string(kWindow) + "/CountdownBadge"), step.badge != nullptr);
    if (step.badge) {
      EXPECT_EQ(WindowText("CountdownBadge/Text"), step.badge);
      EXPECT_FALSE(engine::EventSystem::Current().Click(kCloseButton)) << "no close button yet";
      EXPECT_TRUE(IsActive(kFullScreen));
    }
  }
  EXPECT_FLOAT_EQ(RectAt(std::string(kWindow) + "/CountdownBar/Fill").anchorMax().x, 1.0f);
  EXPECT_EQ(Hub().currentWindow(), Windows::GAME_SCREEN) << "the game waits under the ad";

  Tap(kCloseButton);
  EXPECT_FALSE(IsActive(kFullScreen));
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN)) << "the closed interstitial leads to the modes";
  EXPECT_TRUE(log.Contains("AdManagerCallback:OnAdClosed:INTERSTITIAL"));
}

TEST_F(HouseAdFlowTest, ADisposedInterstitialIsNotShownAndTheScoreScreenGoesStraightToTheModeSelection) {
  ASSERT_NO_FATAL_FAILURE(StartQuizRound());
  ASSERT_TRUE(RunUntil([] { return Adapter().IsInterstitialAdLoaded(); }));
  Hub().DisposeInterstitialAd();
  EXPECT_FALSE(Adapter().IsInterstitialAdLoaded());
  Hub().ScoreUIOkBtnClicked();
  RunFrames(1);
  EXPECT_FALSE(IsActive(kFullScreen));
  EXPECT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
}

class HouseAdRewardTest : public HouseAdFlowTest {
 protected:
  // The round's answer reveal, consented to: the rewarded ad on screen.
  void OpenTheRewardedAd() {
    ASSERT_NO_FATAL_FAILURE(StartQuizRound());
    ASSERT_TRUE(RunUntil([] { return Adapter().IsRewardedAdLoaded(); }));
    ASSERT_NE(Hub().currentQuizData(), nullptr);
    mAnswer = Hub().currentQuizData()->mAnswer.mAnswerText;
    mReveals.Listen<GameEvents::ShowCorrectAnswer>();
    Click("AnswerAdButton", 1);
    Click(kConsentOk, 1);
    ASSERT_TRUE(IsActive(kFullScreen));
    ASSERT_EQ(Panel().format, services::AdFormat::Rewarded);
  }
  std::string AnswerBox() const { return Shown("Canvas/GameUIPanel/TopAnswerParchment/TopAnswerText"); }

  std::string mAnswer;
  ThreadRecorder mReveals;
};

TEST_F(HouseAdRewardTest, AWatchedRewardedAdRevealsTheAnswerOnTheMainThread) {
  ASSERT_NO_FATAL_FAILURE(OpenTheRewardedAd());
  EXPECT_EQ(WindowText("AdFormatBadge/AdFormatText"), "Rewarded ad");
  EXPECT_TRUE(IsActive(kCloseButton)) << "a rewarded ad may be closed at any time";
  EXPECT_FALSE(IsActive(std::string(kWindow) + "/CountdownBadge"));
  EXPECT_EQ(WindowText("CountdownText"), "Reward in 2 s \xC2\xB7 closing now earns nothing");

  RunFrames(kFramesPerSecond);
  EXPECT_EQ(WindowText("CountdownText"), "Reward in 1 s \xC2\xB7 closing now earns nothing");
  EXPECT_NEAR(RectAt(std::string(kWindow) + "/CountdownBar/Fill").anchorMax().x, 0.5f, 0.02f);
  EXPECT_EQ(Hub().mAnswerUsedCounter, 0);

  RunFrames(kFramesPerSecond + 1);
  ASSERT_TRUE(Panel().rewardEarned);
  ASSERT_NO_FATAL_FAILURE(DeliverAdEvents());
  EXPECT_EQ(WindowText("CountdownText"), "Reward earned! You can close the ad.");
  EXPECT_EQ(Hub().mAnswerUsedCounter, 1) << "the reward reveals the answer";
  EXPECT_EQ(AnswerBox(), mAnswer);
  ASSERT_EQ(mReveals.threads.size(), 1u);
  EXPECT_EQ(mReveals.threads[0], std::this_thread::get_id()) << "the reveal runs on the main thread";

  Tap(kCloseButton);
  EXPECT_FALSE(IsActive(kFullScreen));
  ASSERT_NO_FATAL_FAILURE(DeliverAdEvents());
  EXPECT_EQ(Hub().mAnswerUsedCounter, 1) << "one reward, one reveal";
  EXPECT_EQ(Hub().currentWindow(), Windows::GAME_SCREEN);
  EXPECT_TRUE(RunUntil([this] { return ButtonAt("Canvas/GameUIPanel/AnswerAdButton").interactable(); }))
      << "the next one loads";
}

TEST_F(HouseAdRewardTest, ARewardedAdClosedBeforeItsCountdownEndsEarnsNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenTheRewardedAd());
  const std::string before = AnswerBox();
  RunFrames(kFramesPerSecond);
  Tap(kCloseButton);
  EXPECT_FALSE(IsActive(kFullScreen));
  RunFrames(2 * kFramesPerSecond);  // past the end of the countdown it did not finish
  ASSERT_NO_FATAL_FAILURE(DeliverAdEvents());
  EXPECT_EQ(Hub().mAnswerUsedCounter, 0);
  EXPECT_TRUE(mReveals.threads.empty());
  EXPECT_EQ(AnswerBox(), before);
  EXPECT_NE(AnswerBox(), mAnswer);
  EXPECT_TRUE(log.Contains("closed early, without reward"));
}

// The click limit of the default rules is two: the banner's tap is the
// first, the interstitial's the second, which removes the ads on screen.
TEST_F(HouseAdFlowTest, TapsOnTheBannerAndTheAdFollowThemAndCountTowardsTheClickLimit) {
  ASSERT_NO_FATAL_FAILURE(StartQuizRound());
  ASSERT_EQ(Manager().ClickCount(), 0) << "a fresh start has counted no click";
  ASSERT_TRUE(RunUntil([] { return Adapter().IsBannerAdLoaded() && Adapter().IsInterstitialAdLoaded(); }));
  Hub().ShowBannerAd();
  RunFrames(1);

  Tap(kBanner);
  ASSERT_NO_FATAL_FAILURE(DeliverAdEvents());
  EXPECT_EQ(Manager().ClickCount(), 1);
  EXPECT_TRUE(log.Contains("AdManager::BANNER_AD_CLICKED"));
  EXPECT_TRUE(IsActive(kBanner)) << "one tap is below the limit";

  ASSERT_TRUE(Manager().ShowAd(AdConstants::AdType::INTERSTITIAL));
  RunFrames(1);
  ASSERT_TRUE(IsActive(kFullScreen));
  Tap(std::string(kWindow) + "/FactText");  // anywhere on the ad but its close button
  ASSERT_NO_FATAL_FAILURE(DeliverAdEvents());
  EXPECT_EQ(Manager().ClickCount(), 2);
  EXPECT_TRUE(log.Contains("AdManager::INTERSTITIAL_AD_CLICKED"));
  EXPECT_FALSE(IsActive(kFullScreen)) << "the limit removes the ads on screen";
  EXPECT_FALSE(IsActive(kBanner));
}
