// The game's start: the sign-in screen as the first screen, the stored
// music choice, the cloud dependency check's two outcomes, and how one
// screen replaces another.

#include "ControllerFlowFixture.h"
#include "ads/Rules.h"
#include "core/AudioManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/leaderboard/LeaderboardController.h"

namespace {

TEST_F(ControllerFlowTest, AFreshStartShowsTheSigninScreenOnce) {
  StartGame();
  EXPECT_EQ(Hub().currentWindow(), Windows::SIGNIN_SCREEN);
  // StartGame keeps running frames after the controller appears, so the single entry also shows
  // that the first screen is not raised again by them.
  EXPECT_EQ(WindowChanges(), std::vector<int>{Value(Windows::SIGNIN_SCREEN)});
  EXPECT_TRUE(IsActive("Canvas/SigninPanel/SkipButton"));
  EXPECT_FALSE(IsActive("Canvas/SigninPanel/LoadingAnimation"));
  EXPECT_NE(Hub().model(), nullptr);
  EXPECT_TRUE(Hub().leaderboard() && Hub().leaderboard()->isActiveAndEnabled());
  EXPECT_TRUE(log.HasLine("showSigninScreen"));
}

// One stored music setting and its expected result. An empty optional means that the key is never
// written, which is different from storing 0, although both let the music play.
struct MusicCase {
  const char* name;
  std::optional<int> storedMuteMusic;
  bool musicPlays;
};

class StartupMusicTest : public ControllerFlowTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(StartupMusicTest, TheStoredChoiceSetsTheMusicAndItsButton) {
  // Must come before StartGame, since the choice is applied while the game starts.
  if (GetParam().storedMuteMusic) StoreSetting(GameController::MUTE_MUSIC, *GetParam().storedMuteMusic);
  StartGame();
  EXPECT_EQ(AudioManager::getInstance().isPlaying("Vareve_MainMenu"), GetParam().musicPlays);
  // The button sits on the main menu, which has not been opened yet. Its picture must already be
  // right after the start, not only once that menu is shown.
  const auto* button = Find("Canvas/MainMenuUIPanel/MuteMusicButton")->GetComponent<engine::Image>();
  EXPECT_EQ(button->sprite(), GetParam().musicPlays ? Hub().mSpriteAudioUnmuted : Hub().mSpriteAudioMuted);
  // Guards the check above: if both sprites were the same, or both null, it would pass for either
  // state.
  EXPECT_NE(Hub().mSpriteAudioUnmuted, Hub().mSpriteAudioMuted);
}

// Only the value 1 mutes; an absent key, 0 and 2 all play. The names become part of the test
// names, so they must be unique and limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(StoredMuteMusic, StartupMusicTest,
                         ::testing::Values(MusicCase{"Absent", std::nullopt, true}, MusicCase{"One", 1, false},
                                           MusicCase{"Zero", 0, true}, MusicCase{"Two", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerFlowTest, AFailedCloudCheckIsLoggedAndRegistersNothing) {
  StartGame(R"({"firebase_dependency_status": "UnavailableMissing"})");
  EXPECT_TRUE(log.HasLine("GameController Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_FALSE(log.Contains("GameController Firebase ready."));
  EXPECT_EQ(Hub().currentWindow(), Windows::SIGNIN_SCREEN);  // the game goes on without the cloud
}

TEST_F(ControllerFlowTest, AnAvailableCloudCheckStartsTheAdRules) {
  StartGame();
  EXPECT_TRUE(log.HasLine("GameController Firebase ready."));
  // StartGame clears the single instances first, so rules that exist here were created during this
  // start.
  EXPECT_TRUE(Rules::IsCreated());
}

TEST_F(ControllerFlowTest, TheNewScreenSlidesInAndTheOldOneWaitsOffScreen) {
  StartGame();
  Hub().showChoosePlayModeMenu();
  // Both panels move over time, so the test looks once in the middle and once after the end. A
  // panel that jumped straight to its place would fail the first look.
  RunFrames(30);  // half a second: both still moving
  const auto& signin = *Find("Canvas/SigninPanel")->GetComponent<engine::RectTransform>();
  const auto& modes = *Find("Canvas/GameSelectionPanel")->GetComponent<engine::RectTransform>();
  // The old panel leaves to the left: its x runs from 0 down to the negative kPanelOffScreenX and
  // must lie strictly between the two at this point.
  EXPECT_LT(signin.anchoredPosition().x, 0);
  EXPECT_GT(signin.anchoredPosition().x, GameController::kPanelOffScreenX);
  RunFrames(40);  // past the slower slide of one second
  // After 70 frames in all the positions are compared exactly, so a slide has to end on its target
  // and not merely close to it.
  EXPECT_EQ(signin.anchoredPosition(), engine::Vector2(GameController::kPanelOffScreenX, 0));
  EXPECT_EQ(modes.anchoredPosition(), engine::Vector2(0, 0));
  EXPECT_TRUE(Find("Canvas/SigninPanel") != nullptr);  // moved aside, never hidden
}

// No frame runs between the calls, so each raise has to come from the call itself and not from the
// end of a slide. Windows visited twice appear twice, and ReturnToMenu counts as the mode
// selection.
TEST_F(ControllerFlowTest, EveryScreenChangeRaisesOneWindowChangedWithItsWindow) {
  StartGame();
  Hub().showChoosePlayModeMenu();
  Hub().showMainMenu();
  Hub().ReturnToMenu();
  Hub().showSigninScreen();
  EXPECT_EQ(WindowChanges(), (std::vector<int>{Value(Windows::SIGNIN_SCREEN), Value(Windows::MODE_SELECTION_SCREEN),
                                               Value(Windows::MAIN_MENU), Value(Windows::MODE_SELECTION_SCREEN),
                                               Value(Windows::SIGNIN_SCREEN)}));
}

TEST_F(ControllerFlowTest, AMissingPanelIsReportedAndTheScreenStays) {
  StartGame();
  // A null panel must be reported and then left alone: no crash, and no further raise beyond the
  // one from the start.
  Hub().activatePanel(nullptr);
  EXPECT_TRUE(log.HasLine("ERROR:activatePanel: arg is null"));
  EXPECT_EQ(WindowChanges().size(), 1u);
}

TEST_F(ControllerFlowTest, ResumingWithoutAClosedRewardedAdChangesNothing) {
  StartGame();
  auto& answerAd = *Find("Canvas/GameUIPanel/AnswerAdButton")->GetComponent<engine::Button>();
  // Unlocked first, so that a resume which wrongly locked the button would show in the last check.
  answerAd.SetInteractable(true);
  Hub().OnApplicationPause(true);
  Hub().OnApplicationPause(false);
  EXPECT_TRUE(log.HasLine("Trivora:GameController:OnApplicationPause:True"));
  EXPECT_TRUE(log.HasLine("Trivora:GameController:OnApplicationPause:False"));
  EXPECT_TRUE(answerAd.interactable());
}

TEST_F(ControllerFlowTest, ResumingAfterARewardedAdClosedInTheBackgroundLocksTheAnswerButton) {
  StartGame();
  Find("Canvas/GameUIPanel/AnswerAdButton")->GetComponent<engine::Button>()->SetInteractable(true);
  // Sets the flag directly, so the test needs no real ad. It is the only difference from the test
  // above, where the same pause and resume leave the button usable.
  Hub().mAmobRewardedAdClosed = true;
  Hub().OnApplicationPause(true);
  EXPECT_TRUE(Hub().mAmobRewardedAdClosed);  // only a resume clears it
  Hub().OnApplicationPause(false);
  // Clearing the flag makes the lock happen once per closed ad; a later resume without a new one
  // then leaves the button as it is.
  EXPECT_FALSE(Hub().mAmobRewardedAdClosed);
  EXPECT_FALSE(Find("Canvas/GameUIPanel/AnswerAdButton")->GetComponent<engine::Button>()->interactable());
}

}  // namespace
