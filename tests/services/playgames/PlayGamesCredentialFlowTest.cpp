// The sign-in paths of the game with both embedded services together: a
// Play Games sign-in's server authorization code becomes the cloud
// account's credential, found again at every later sign-in, and linking it
// to an anonymous account fails when the player already owns another.

#include <gtest/gtest.h>

#include <memory>

#include "services/firebase/ServiceTestSupport.h"
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"
#include "services/firebase/auth/PlayGamesAuthProvider.h"
#include "services/playgames/EmbeddedPlayGames.h"

namespace services {
namespace {

using testing::Arrival;
using testing::ValueArrival;

// Whatever must outlive a restart sits outside the two services: the folder comes from the base
// class, and the auth codes are a member of the fixture. A test calls StartGame first, since every
// helper below goes through mGames or mAuth.
class PlayGamesCredentialFlowTest : public testing::ServiceTest {
 protected:
  // One start of the game on this device.
  void StartGame() {
    // Both old services are gone before new ones are built, so two generations never work on the
    // same folder at once.
    mGames.reset();
    mAuth.reset();
    PlayGamesSettings settings;
    settings.playerName = "Asha";
    mGames = std::make_unique<EmbeddedPlayGames>(settings, mFolder, mCodes);
    mGames->InitializeInstance({true, false, true});
    mAuth = std::make_unique<EmbeddedFirebaseAuth>(AuthSettings{}, mFolder, mCodes);
  }
  // Makes the callback-style call look synchronous. If the arrival is still empty after Await, the
  // result is InternalError, which no test here expects, so a lost answer fails the comparison
  // instead of reading an empty optional.
  SignInStatus PlayGamesSignIn(SignInInteractivity interactivity) {
    ValueArrival<SignInStatus> arrival;
    mGames->Authenticate(interactivity, arrival.Callback());
    Await(arrival);
    return arrival.value.value_or(SignInStatus::InternalError);
  }
  // Asks mGames for a code at each call, so the tests complete a Play Games sign-in before using
  // it.
  Credential PlayGamesCredential() { return PlayGamesAuthProvider::GetCredential(mGames->GetServerAuthCode()); }
  // Common path of the three account helpers: the step receives the completion callback, Await
  // waits for it, and a missing answer becomes Cancelled, which is neither the completion nor the
  // error code the tests look for.
  TaskResult<FirebaseUser> Run(const std::function<void(TaskCallback<FirebaseUser>)>& step) {
    Arrival<FirebaseUser> arrival;
    step(arrival.Callback());
    Await(arrival);
    return arrival.result.value_or(TaskResult<FirebaseUser>::Cancelled());
  }
  TaskResult<FirebaseUser> SignInWithPlayGames() {
    return Run([&](auto done) { mAuth->SignInWithCredentialAsync(PlayGamesCredential(), done); });
  }
  TaskResult<FirebaseUser> LinkPlayGames() {
    return Run([&](auto done) { mAuth->LinkWithCredentialAsync(PlayGamesCredential(), done); });
  }
  TaskResult<FirebaseUser> SkipAnonymously() {
    return Run([&](auto done) { mAuth->SignInAnonymouslyAsync(done); });
  }

  // Declared ahead of the services, so it is built before them and destroyed after them. Both get
  // this same object at every StartGame.
  LocalServerAuthCodes mCodes;
  std::unique_ptr<EmbeddedPlayGames> mGames;
  std::unique_ptr<EmbeddedFirebaseAuth> mAuth;
};

TEST_F(PlayGamesCredentialFlowTest, APlayGamesPlayerSignsInToTheSameAccountOnEveryStart) {
  StartGame();
  ASSERT_EQ(PlayGamesSignIn(SignInInteractivity::CanPromptOnce), SignInStatus::Success);
  const auto first = SignInWithPlayGames();
  ASSERT_TRUE(first.IsCompleted()) << first.error;
  EXPECT_EQ(first.value.displayName, "Asha");

  StartGame();
  // Checked before any sign-in of this start, so the id can only come from what the new auth
  // object found kept.
  EXPECT_EQ(mAuth->CurrentUser()->userId, first.value.userId) << "the account is kept across starts";
  ASSERT_EQ(PlayGamesSignIn(SignInInteractivity::NoPrompt), SignInStatus::Success);
  EXPECT_EQ(SignInWithPlayGames().value.userId, first.value.userId);
}

TEST_F(PlayGamesCredentialFlowTest, SkippingThenSigningInLinksTheAnonymousAccount) {
  StartGame();
  const std::string anonymousId = SkipAnonymously().value.userId;
  ASSERT_EQ(PlayGamesSignIn(SignInInteractivity::CanPromptOnce), SignInStatus::Success);
  const auto linked = LinkPlayGames();
  ASSERT_TRUE(linked.IsCompleted()) << linked.error;
  EXPECT_EQ(linked.value.userId, anonymousId) << "the leaderboard entry keeps its key";

  StartGame();
  ASSERT_EQ(PlayGamesSignIn(SignInInteractivity::NoPrompt), SignInStatus::Success);
  // The credential alone now leads to the formerly anonymous id, so the link was stored and not
  // just reported.
  EXPECT_EQ(SignInWithPlayGames().value.userId, anonymousId);
}

TEST_F(PlayGamesCredentialFlowTest, LinkingAPlayerWhoAlreadyOwnsAnAccountFailsAndTheNextSignInFindsIt) {
  StartGame();
  ASSERT_EQ(PlayGamesSignIn(SignInInteractivity::CanPromptOnce), SignInStatus::Success);
  const std::string playersAccount = SignInWithPlayGames().value.userId;
  // Leaves the player's account, so that the anonymous account below is a different one and the
  // link has something to collide with.
  mAuth->SignOut();
  const std::string anonymousId = SkipAnonymously().value.userId;

  const auto linked = LinkPlayGames();
  ASSERT_TRUE(linked.IsFaulted());
  EXPECT_EQ(linked.errorCode, static_cast<int>(AuthError::CredentialAlreadyInUse));
  // A refused link must not switch accounts: the anonymous user stays signed in.
  EXPECT_EQ(mAuth->CurrentUser()->userId, anonymousId);

  // After the restart the game signs in with the credential instead.
  StartGame();
  ASSERT_EQ(PlayGamesSignIn(SignInInteractivity::NoPrompt), SignInStatus::Success);
  EXPECT_EQ(SignInWithPlayGames().value.userId, playersAccount);
}

TEST_F(PlayGamesCredentialFlowTest, WithoutNetworkNeitherServiceSignsIn) {
  StartGame();
  // Switched off after the start, so only the sign-in calls meet the missing network.
  SetNetwork(false);
  EXPECT_EQ(PlayGamesSignIn(SignInInteractivity::CanPromptOnce), SignInStatus::NetworkError);
  EXPECT_EQ(SkipAnonymously().errorCode, static_cast<int>(AuthError::NetworkRequestFailed));
  EXPECT_FALSE(mAuth->CurrentUser());
}

}  // namespace
}  // namespace services
