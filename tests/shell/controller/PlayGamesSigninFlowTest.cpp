// Play Games sign-in from the sign-in screen: the Play Games player becomes
// the current player and the cloud account is signed in with its
// credential, or linked to the device's anonymous account; a later start
// signs in by itself; and the failures (no network, a Play Games player who
// already owns another cloud account).

#include "ControllerFlowFixture.h"
#include "content/Model.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/firebase/auth/FirebaseAuth.h"

namespace {

// The configuration text that StartGame writes to test-config.json and loads. Each start builds a
// new Config, so a test that starts twice passes this text both times to have the same Play Games
// player on the second start.
constexpr const char* kAsha = R"({"playgames_player_name": "Asha"})";

// The helpers dereference what Find and Controller return without a null check, so they may be
// called only after StartGame has brought up the game scene.
class PlayGamesSigninTest : public ControllerFlowTest {
 protected:
  engine::GameObject& SigninButton() const { return *Find("Canvas/SigninPanel/SigninButton"); }
  // Looks at the sprite and at the interactable flag because connecting changes both. A button
  // that got its picture back but stayed locked, or the reverse, does not count as normal.
  bool SigninButtonIsNormal() const {
    return SigninButton().GetComponent<engine::Image>()->sprite() == Hub().mSprite_GPGS_SigninBtn &&
           SigninButton().GetComponent<engine::Button>()->interactable();
  }
  // The ASSERT here leaves only this helper. The calling test carries on after a failure, so its
  // own checks then run against whatever screen the game stopped on.
  void SignInWithPlayGames() {
    Click("SigninButton", 1);
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  }
};

TEST_F(PlayGamesSigninTest, TheButtonConnectsAndTheCloudSignsInWithTheCredential) {
  StartGame(kAsha);
  // Zero frames after the press: the connecting state checked below has to be set by the click
  // itself, before a frame can deliver any answer from the sign-in services.
  Click("SigninButton", 0);
  EXPECT_FALSE(IsActive("Canvas/SigninPanel/SkipButton"));
  EXPECT_TRUE(IsActive("Canvas/SigninPanel/LoadingAnimation"));
  EXPECT_EQ(SigninButton().GetComponent<engine::Image>()->sprite(), Hub().mSprite_GPGS_ConnectingBtn);
  EXPECT_FALSE(SigninButton().GetComponent<engine::Button>()->interactable());
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));

  EXPECT_EQ(Hub().mCurrentPlayerName, "Asha");
  ASSERT_NE(Hub().model()->getPlayer("Asha"), nullptr);
  EXPECT_TRUE(Hub().mFirebaseAuthenticationDone);
  // Asserted, not just expected, because the next line dereferences the optional user.
  ASSERT_TRUE(Hub().mFirebaseUser.has_value());
  EXPECT_FALSE(Hub().mFirebaseUser->isAnonymous);
  EXPECT_TRUE(log.HasLine("FirebaseSignInWithCredential:callback called:SIGNIN_SUCCESS"));
  EXPECT_TRUE(log.HasLine("FirebaseSignInWithCredential:SIGNIN_SUCCESS"));
  EXPECT_TRUE(log.Contains("TriggerEvent:LOGGED_IN"));
  EXPECT_FALSE(IsActive("Canvas/SigninPanel/LoadingAnimation"));
  // The whole list is compared, so a detour through another window or a repeated raise on the way
  // would fail here too.
  EXPECT_EQ(WindowChanges(), (std::vector<int>{Value(Windows::SIGNIN_SCREEN), Value(Windows::MODE_SELECTION_SCREEN)}));
}

TEST_F(PlayGamesSigninTest, TheNextStartSignsInByItself) {
  StartGame(kAsha);
  SignInWithPlayGames();
  // Copied into a local string because the next StartGame destroys the controller that holds the
  // user.
  const std::string userId = Hub().mFirebaseUser->userId;
  // The restart drops the single instances but keeps the data folder, so whatever lets the game
  // sign in without a click has to come from there.
  StartGame(kAsha);
  // Nothing has been clicked in this start. The missing skip button shows that the sign-in is
  // already under way once the first screen is up.
  EXPECT_FALSE(IsActive("Canvas/SigninPanel/SkipButton"));
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  EXPECT_EQ(Hub().mCurrentPlayerName, "Asha");
  EXPECT_EQ(Hub().mFirebaseUser->userId, userId);
  // Each start creates a new recorder, so this list holds the second start's changes only.
  EXPECT_EQ(WindowChanges(), (std::vector<int>{Value(Windows::SIGNIN_SCREEN), Value(Windows::MODE_SELECTION_SCREEN)}));
}

TEST_F(PlayGamesSigninTest, AfterAnAnonymousStartTheCredentialIsLinkedToThatAccount) {
  StartGame(kAsha);
  Click("SkipButton");
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  const std::string anonymousId = Hub().mFirebaseUser->userId;
  StartGame(kAsha);  // no Play Games sign-in yet on this device: the screen waits
  EXPECT_TRUE(IsActive("Canvas/SigninPanel/SkipButton"));
  // The log capture belongs to the test and outlives a restart. Clearing it here limits the
  // absence check below to the sign-in that follows.
  log.sink().Clear();
  SignInWithPlayGames();
  EXPECT_FALSE(log.Contains("FirebaseSignInWithCredential"));  // linked, not signed in separately
  // The same id with isAnonymous now false is what tells linking from signing in to a new account:
  // the account is kept and only its kind changes.
  EXPECT_EQ(Hub().mFirebaseUser->userId, anonymousId);
  EXPECT_FALSE(Hub().mFirebaseUser->isAnonymous);
  EXPECT_TRUE(Hub().mFirebaseAuthenticationDone);
  EXPECT_EQ(Hub().mCurrentPlayerName, "Asha");
  // The fallback of -1 differs from the expected 0, so a key that was never written cannot pass
  // for one that was set to 0.
  EXPECT_EQ(engine::Settings::Shared().GetInt(SigninManager::SIGNED_IN_ANONYMOUSLY, -1), 0);
}

TEST_F(PlayGamesSigninTest, AnExistingProfileOfThatNameIsKept) {
  StartGame(kAsha);
  // The profile is in place before the sign-in, with EXPERT and 40 coins as marks. Replacing it
  // with a new beginner without coins would fail both checks at the end.
  ASSERT_TRUE(Hub().model()->AddPlayer(Player("Asha", Player::Level::EXPERT, "")));
  Hub().model()->SetGoldCoinCountOfPlayer("Asha", 40);
  SignInWithPlayGames();
  EXPECT_EQ(Hub().model()->GetPlayerLevel("Asha"), Player::Level::EXPERT);
  EXPECT_EQ(Hub().model()->GetGoldCoinCountOfPlayer("Asha"), 40);
}

TEST_F(PlayGamesSigninTest, APlayerWhoOwnsAnotherCloudAccountIsAskedToRestart) {
  StartGame(kAsha);
  SignInWithPlayGames();  // the Play Games player's own cloud account
  // The device then goes on anonymously, and Play Games signs in again.
  services::FirebaseAuth::DefaultInstance().SignOut();
  Hub().SigninScr_SkipBtnClicked();
  // Waits for the user, not the window: the mode selection is already the current window from the
  // first sign-in, so RunUntilWindow would return at once. The isAnonymous test also keeps an
  // earlier, named user from ending the wait.
  ASSERT_TRUE(RunUntil([this] { return Hub().mFirebaseUser && Hub().mFirebaseUser->isAnonymous; }));
  Hub().showSigninScreen();  // signs in by itself: links, and the credential is taken
  ASSERT_TRUE(RunUntilDialog());
  EXPECT_EQ(ShownDialog(),
            "Sign-in failed|This Google Play Games account already belongs to a saved game. Press OK to close the "
            "game, then open it again to play with that account.");
  EXPECT_FALSE(Hub().mFirebaseAuthenticationDone);
  EXPECT_EQ(engine::Settings::Shared().GetInt(SigninManager::SIGNED_IN_ANONYMOUSLY, -1), 0);
  // Checked on both sides of the OK press, so the quit is tied to the button and not to the dialog
  // appearing.
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  Click("DialogOkButton", 1);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(PlayGamesSigninTest, WithoutNetworkTheFailureIsShownAndTheButtonWorksAgain) {
  StartGame(R"({"network_reachable": false})");
  Click("SigninButton", 1);
  ASSERT_TRUE(RunUntilDialog());
  EXPECT_EQ(ShownDialog(), "Sign-in failed|Please check your internet connection and try again.");
  EXPECT_TRUE(SigninButtonIsNormal());
  EXPECT_FALSE(IsActive("Canvas/SigninPanel/SkipButton"));  // stays as the sign-in button left it
  EXPECT_FALSE(IsActive("Canvas/SigninPanel/LoadingAnimation"));
  EXPECT_EQ(Hub().currentWindow(), Windows::SIGNIN_SCREEN);
  // Zero players: a failed sign-in must not leave a half-made profile behind.
  EXPECT_EQ(Hub().model()->GetPlayerCount(), 0);
}

TEST_F(PlayGamesSigninTest, AFailedCloudStepAfterPlayGamesLetsThePlayerTryAgain) {
  // Play Games itself succeeds with a player here and only the cloud step after it fails, unlike
  // the test above, where the network is missing from the start.
  StartGame(R"({"playgames_player_name": "Asha", "auth_sign_in_fails": true})");
  Click("SigninButton", 1);
  ASSERT_TRUE(RunUntilDialog());
  // The dialog has the same text as without a network, so this line is what shows that the flow
  // got as far as the credential step.
  EXPECT_TRUE(log.HasLine("FirebaseSignInWithCredential:callback called:SIGNIN_FAILED_AUTHENTICATION_ERROR"));
  EXPECT_EQ(ShownDialog(), "Sign-in failed|Please check your internet connection and try again.");
  EXPECT_TRUE(SigninButtonIsNormal());
  EXPECT_FALSE(Hub().mFirebaseAuthenticationDone);
  EXPECT_EQ(Hub().currentWindow(), Windows::SIGNIN_SCREEN);
}

}  // namespace
