// The answer reveal on the real scene through the real house-ad network
// (short load and countdown from its settings): the button waits for a
// loaded rewarded ad, the confirmation dialog stops the clock, a watched ad
// reveals the answer at the hint's price and makes its place blink, the
// question still has to be answered, and the next rewarded ad is asked for.
// While the ad covers the game the application is paused, as on a phone.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "ads/Rules.h"
#include "engine/ui/Text.h"
#include "quiz/hints/HelpsFixture.h"
#include "services/mobileads/HouseAdFrameDriver.h"
#include "services/mobileads/HouseAdNetwork.h"

namespace {

// A rewarded ad loads in a quarter second and earns its reward after one.
constexpr const char* kQuickHouseAds =
    R"({"house_ads_load_delay_seconds": 0.25, "house_ads_rewarded_seconds": 1.0, "house_ads_interstitial_seconds": 1.0})";
constexpr const char* kRevealDialog = "DialogCanvas/DialogPanel";

}  // namespace

class RevealTest : public HelpsTest {
 protected:
  void StartRevealRound(Question::Label label) {
    engine::Settings::Shared().SetInt(GameController::LONGPRESS_TIP_SHOWN, 1);
    StartGame(kQuickHouseAds);
    // As the application does: the network's loads and countdowns advance with the frames.
    mEngine->System<services::HouseAdFrameDriver>().Drive(&Ads());
    Click("SkipButton");
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    ASSERT_NO_FATAL_FAILURE(WaitForAdRules());
    Click("PlayQuizButton", 70);
    StartRound();
    AskBankQuestion(label);
    ASSERT_TRUE(RunUntil([this] { return AnswerButton().interactable(); })) << "no rewarded ad loaded";
  }
  engine::Button& AnswerButton() const { return ButtonAt("Canvas/GameUIPanel/AnswerAdButton"); }
  services::HouseAdNetwork& Ads() const { return mPlatform->houseAds(); }
  bool RewardedAdOnScreen() const {
    const services::HouseFullScreenPanel panel = Ads().Screen().fullScreen;
    return panel.visible && panel.format == services::AdFormat::Rewarded;
  }
  // Watches the rewarded ad on screen to the end of its countdown and closes it.
  void WatchTheAd() {
    ASSERT_TRUE(RunUntil([this] { return RewardedAdOnScreen(); }));
    ASSERT_TRUE(RunUntil([this] { return Ads().Screen().fullScreen.rewardEarned; }));
    ASSERT_TRUE(Ads().Close());
    ASSERT_TRUE(Ads().WaitUntilEventsRaised(std::chrono::seconds(5)));
  }
};

TEST_F(RevealTest, AWatchedAdRevealsTheAnswerAtTheHintsPriceAndItsPlaceBlinksUntilAnswered) {
  ASSERT_NO_FATAL_FAILURE(StartRevealRound(Question::Label::NONE));
  SetPlayer(Player::Level::MEDIUM, 10);
  BusRecorder<GameEvents::ShowCorrectAnswer> shown;
  BusRecorder<GameEvents::HintRequested> hintRequests;
  shown.Listen();
  hintRequests.Listen();

  Click("AnswerAdButton", 1);
  // The rules ask for the player's consent first; the clock stands still meanwhile.
  ASSERT_TRUE(IsActive(kRevealDialog));
  EXPECT_EQ(ShownDialog(), Translation("attention") + "|" + Translation("ad_prompt"));
  EXPECT_TRUE(Hub().mPauseRound);
  const float clock = Hub().mTimeRemaining;
  RunFrames(30);
  EXPECT_EQ(Hub().mTimeRemaining, clock);
  EXPECT_FALSE(RewardedAdOnScreen());

  Click(std::string(kRevealDialog) + "/Window/DialogOkButton", 1);
  EXPECT_FALSE(Hub().mPauseRound);
  // The ad covers the game as another application would: the round's clock
  // does not run while the player watches.
  ASSERT_TRUE(RunUntil([this] { return RewardedAdOnScreen(); }));
  RunFrames(2);
  const float clockUnderTheAd = Hub().mTimeRemaining;
  RunFrames(30);
  EXPECT_EQ(Hub().mTimeRemaining, clockUnderTheAd);
  ASSERT_NO_FATAL_FAILURE(WatchTheAd());
  ASSERT_TRUE(RunUntil([this] { return Hub().mAnswerUsedCounter == 1; }));

  EXPECT_EQ(TextAt(kAnswerBox).text(), ShownAnswer());
  EXPECT_EQ(Coins(), 10 - 2) << "a MEDIUM player pays 2 coins, as for a hint";
  EXPECT_EQ(Hub().mTotalGoldCoinCount->text(), "8");
  EXPECT_EQ(shown.seen.size(), 1u);
  EXPECT_EQ(hintRequests.seen.size(), 1u);
  EXPECT_EQ(Hub().mHintUsedCounter, 0);
  EXPECT_FALSE(AnswerButton().interactable()) << "the closed ad is used up";

  engine::GameObject* answer = AnswerPlace();
  ASSERT_NE(answer, nullptr);
  ASSERT_NE(Hub().mCorrectAnsGameObj, nullptr);
  EXPECT_EQ(&Hub().mCorrectAnsGameObj->gameObject(), answer);
  // A state blinks in opacity only, once a second.
  const engine::Color before = ColourOf(*answer);
  float lowest = 1, highest = 0;
  for (int frame = 0; frame < kFramesPerSecond; ++frame) {
    RunFrames(1);
    const engine::Color now = ColourOf(*answer);
    ASSERT_EQ(now.r, before.r);
    ASSERT_EQ(now.g, before.g);
    ASSERT_EQ(now.b, before.b);
    lowest = std::min(lowest, now.a);
    highest = std::max(highest, now.a);
  }
  EXPECT_LT(lowest, 0.1f);
  EXPECT_GT(highest, 0.9f);

  // The reveal does not answer: the player still holds the place.
  EXPECT_EQ(Hub().mPlayerScore, 0);
  AnswerRight();
  EXPECT_EQ(Hub().mCorrectAnsGameObj, nullptr);
  EXPECT_EQ(ColourOf(*answer).a, 1.0f);
  EXPECT_EQ(ColourOf(*answer).r, before.r);

  // The next rewarded ad was asked for when this one closed.
  EXPECT_TRUE(RunUntil([this] { return AnswerButton().interactable(); }));
}

TEST_F(RevealTest, CancellingTheConsentShowsNoAdAndRestartsTheClock) {
  ASSERT_NO_FATAL_FAILURE(StartRevealRound(Question::Label::NONE));
  const int coins = Coins();
  Click("AnswerAdButton", 1);
  ASSERT_TRUE(Hub().mPauseRound);
  Click(std::string(kRevealDialog) + "/Window/DialogCancelButton", 1);
  EXPECT_FALSE(Hub().mPauseRound);
  EXPECT_TRUE(log.Contains("Cancel Pressed"));
  const float clock = Hub().mTimeRemaining;
  RunFrames(30);
  EXPECT_LT(Hub().mTimeRemaining, clock);
  EXPECT_FALSE(RewardedAdOnScreen());
  EXPECT_EQ(Hub().mAnswerUsedCounter, 0);
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(AnswerButton().interactable()) << "the loaded ad is still there";
}

TEST_F(RevealTest, AnAdClosedBeforeItsCountdownEndsRevealsNothing) {
  ASSERT_NO_FATAL_FAILURE(StartRevealRound(Question::Label::NONE));
  Click("AnswerAdButton", 1);
  Click(std::string(kRevealDialog) + "/Window/DialogOkButton", 1);
  ASSERT_TRUE(RunUntil([this] { return RewardedAdOnScreen(); }));
  ASSERT_FALSE(Ads().Screen().fullScreen.rewardEarned);
  ASSERT_TRUE(Ads().Close());
  ASSERT_TRUE(Ads().WaitUntilEventsRaised(std::chrono::seconds(5)));
  RunFrames(5);
  EXPECT_EQ(Hub().mAnswerUsedCounter, 0);
  EXPECT_EQ(Hub().mCorrectAnsGameObj, nullptr);
  // The game comes back from behind the ad: the close is handled and done with.
  EXPECT_TRUE(log.Contains("OnApplicationPause:False"));
  EXPECT_FALSE(Hub().mAmobRewardedAdClosed);
  EXPECT_FALSE(AnswerButton().interactable());
}

// A revealed river blinks between green and a green-red mix; once answered
// it gets back the colour it had before the reveal, even though the finger
// that answered held it while it blinked.
TEST_F(RevealTest, ARevealedRiverGetsItsOwnColourBackOnceAnswered) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::RIVER_NAMES));
  engine::GameObject* river = AnswerPlace();
  ASSERT_NE(river, nullptr);
  ASSERT_NE(river->tag().find("River"), std::string::npos);
  const engine::Color own = ColourOf(*river);

  Hub().HighlightCorrectAnswer();
  ASSERT_NE(Hub().mCorrectAnsGameObj, nullptr);
  EXPECT_EQ(&Hub().mCorrectAnsGameObj->gameObject(), river);
  for (int frame = 0; frame < kFramesPerSecond; ++frame) {
    RunFrames(1);
    const engine::Color now = ColourOf(*river);
    ASSERT_EQ(now, Hub().lerpedColor);
    ASSERT_LE(now.r, 0.5f + 1e-4f);
    ASSERT_GE(now.g, 0.5f - 1e-4f);
    ASSERT_EQ(now.b, 0.0f);
  }
  EXPECT_NE(ColourOf(*river), own);

  AnswerRight();
  EXPECT_EQ(Hub().mCorrectAnsGameObj, nullptr);
  EXPECT_EQ(ColourOf(*river), own);
}

TEST_F(RevealTest, ARevealWithoutAMatchingPlaceShowsTheAnswerOnly) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  // An answer that no place of the map shows.
  for (QuizData& slot : Hub().mRoundQuizDataList)
    if (&slot == Hub().currentQuizData()) slot.mAnswer.mAnswerText = "Atlantis";
  Hub().HighlightCorrectAnswer();
  EXPECT_EQ(TextAt(kAnswerBox).text(), "Atlantis");
  EXPECT_EQ(Hub().mCorrectAnsGameObj, nullptr);
  EXPECT_EQ(Hub().mAnswerUsedCounter, 1);
}
