// The Play Games provider over the embedded Play Games: sign-in with and
// without a prompt, its statuses, the stored flag, and the player data that
// needs a sign-in first.

#include <gtest/gtest.h>

#include <stdexcept>

#include "services/firebase/auth/PlayGamesAuthProvider.h"
#include "signin/GPGSAuthProviderException.h"
#include "signin/SigninTestSupport.h"

namespace signin_testing {
namespace {

using services::SignInInteractivity;

// Drives the Play Games provider against an embedded service and checks what each call leaves
// behind: the status and its arrival, the recorded requests, the stored flag and the captured log.
// A successful sign-in stores the flag, and the flag decides whether the next sign-in may prompt
// or has to be silent. StartGame stands for a new start: the provider is signed out and the
// recorder is empty, but the stored flag remains. The recorder is the default Play Games instance,
// so a test that puts another in its place has to restore it.
class GPGSAuthProviderTest : public SigninTest {
 protected:
  // Keeps the status alone, for tests where the sign-in is just a step on the way; those that
  // check the thread or the number of calls take the whole arrival from Run.
  Status SignIn() {
    return StatusOf([](auto done) { PlayGamesProvider().Signin(done); });
  }
};

TEST_F(GPGSAuthProviderTest, FirstSignInMayPromptAndSucceeds) {
  const StatusArrival arrival = Run([](auto done) { PlayGamesProvider().Signin(done); });

  EXPECT_EQ(arrival.value, Status::SIGNIN_SUCCESS);
  EXPECT_EQ(arrival.calls, 1);
  EXPECT_EQ(arrival.thread, mMainThread);
  ASSERT_EQ(mRecorder->requests.size(), 1u);
  // The stored flag is still 0 on a first start, so the provider may prompt once; with the flag at
  // 1 the request is NoPrompt instead.
  EXPECT_EQ(mRecorder->requests[0], SignInInteractivity::CanPromptOnce);
  EXPECT_TRUE(PlayGamesProvider().IsSignedIn());
  EXPECT_TRUE(mLog.HasLine("GPGSAuthProvider:Signin"));
  // The player's name follows the word Success with no space between them, so the expected line
  // has to read SuccessAsha.
  EXPECT_TRUE(mLog.HasLine("GPGSAuthProvider:Signin:Play Games Signin SuccessAsha:https://pictures.example/asha.png"));
}

TEST_F(GPGSAuthProviderTest, SignInAsksForServerCodesAndAnIdTokenWithoutANewRefreshToken) {
  ASSERT_EQ(SignIn(), Status::SIGNIN_SUCCESS);
  ASSERT_EQ(mRecorder->configurations.size(), 1u);
  EXPECT_TRUE(mRecorder->configurations[0].requestServerAuthCode);
  EXPECT_FALSE(mRecorder->configurations[0].forceRefreshToken);
  EXPECT_TRUE(mRecorder->configurations[0].requestIdToken);
}

TEST_F(GPGSAuthProviderTest, SuccessIsStoredAndTheNextStartSignsInWithoutAPrompt) {
  EXPECT_EQ(StoredFlag(GPGSAuthProvider::USER_SIGNEDIN_TO_GPGS_ONCE_ALREADY), 0);
  EXPECT_FALSE(PlayGamesProvider().isAutoSigninPossible());
  ASSERT_EQ(SignIn(), Status::SIGNIN_SUCCESS);
  EXPECT_EQ(StoredFlag(GPGSAuthProvider::USER_SIGNEDIN_TO_GPGS_ONCE_ALREADY), 1);

  StartGame();
  EXPECT_FALSE(PlayGamesProvider().IsSignedIn()) << "a new start begins signed out";
  EXPECT_TRUE(PlayGamesProvider().isAutoSigninPossible());
  EXPECT_TRUE(mLog.HasLine("GPGSAuthProvider:isAutoSigninPossible"));
  EXPECT_EQ(SignIn(), Status::SIGNIN_SUCCESS);
  // This test signs in twice, yet one request is expected: StartGame leaves the recorder empty, so
  // only the silent request of the second run counts.
  ASSERT_EQ(mRecorder->requests.size(), 1u);
  EXPECT_EQ(mRecorder->requests[0], SignInInteractivity::NoPrompt);
}

TEST_F(GPGSAuthProviderTest, WithoutNetworkNothingIsTriedAndTheCallbackComesAtOnce) {
  SetNetwork(false);
  StatusArrival arrival;
  PlayGamesProvider().Signin(arrival.Callback());

  EXPECT_EQ(arrival.value, Status::SIGNIN_FAILED_NO_NETWORK) << "called back before Signin returned";
  EXPECT_TRUE(mRecorder->configurations.empty());
  EXPECT_TRUE(mRecorder->requests.empty());
  // Runs whatever is still queued for the main thread before counting, so that a second callback
  // posted there would raise calls to 2.
  PumpUntil([] { return !engine::MainThreadDispatcher::Instance().HasPending(); });
  EXPECT_EQ(arrival.calls, 1);
  EXPECT_FALSE(PlayGamesProvider().IsSignedIn());
}

TEST_F(GPGSAuthProviderTest, RefusedSignInsReportAnAuthenticationError) {
  struct Case {
    const char* name;
    bool serviceFails;
    bool signedInBefore;  // the stored flag asks for a silent sign-in, but nobody is remembered
  };
  for (const Case& c : {Case{"the service fails", true, false}, Case{"the silent sign-in finds nobody", false, true}}) {
    SCOPED_TRACE(c.name);
    // Empties the folder so that no player from an earlier case is remembered; the silent sign-in
    // must find nobody for the second case to be refused.
    std::filesystem::remove_all(mFolder);
    std::filesystem::create_directories(mFolder);
    mGamesSettings.signInFails = c.serviceFails;
    StartGame();
    // With the flag at 1 the provider asks without a prompt, and the emptied folder has no player
    // to offer, so the sign-in is refused although the service itself works.
    if (c.signedInBefore) engine::Settings::Shared().SetInt(GPGSAuthProvider::USER_SIGNEDIN_TO_GPGS_ONCE_ALREADY, 1);

    const StatusArrival arrival = Run([](auto done) { PlayGamesProvider().Signin(done); });
    EXPECT_EQ(arrival.value, Status::SIGNIN_FAILED_AUTHENTICATION_ERROR);
    EXPECT_EQ(arrival.calls, 1);
    EXPECT_FALSE(PlayGamesProvider().IsSignedIn());
    // A refused sign-in leaves the flag as it found it: 0 stays 0 in the first case, and 1 stays 1
    // in the second.
    EXPECT_EQ(StoredFlag(GPGSAuthProvider::USER_SIGNEDIN_TO_GPGS_ONCE_ALREADY), c.signedInBefore ? 1 : 0);
    EXPECT_FALSE(mLog.Contains("Play Games Signin Success"));
  }
}

TEST_F(GPGSAuthProviderTest, ALaterFailedSignInClearsTheSignedInState) {
  ASSERT_EQ(SignIn(), Status::SIGNIN_SUCCESS);
  // Within the same run, Play Games starts refusing.
  mGamesSettings.signInFails = true;
  // There is no StartGame here, because that would sign the provider out by itself. A second
  // service over the same folder and codes takes the default place instead, so only the refused
  // sign-in can clear the state.
  services::EmbeddedPlayGames failing(mGamesSettings, mFolder, mCodes);
  services::PlayGames::SetDefaultInstance(&failing);
  EXPECT_EQ(SignIn(), Status::SIGNIN_FAILED_AUTHENTICATION_ERROR);
  EXPECT_FALSE(PlayGamesProvider().IsSignedIn());
  // The replacement is a local object, so the default must point back to the recorder before the
  // test ends. Only EXPECTs stand in between, since a failing ASSERT would return early and skip
  // this line.
  services::PlayGames::SetDefaultInstance(mRecorder.get());
}

TEST_F(GPGSAuthProviderTest, APlayerWhoDeclinesTheNamePromptIsNotSignedIn) {
  struct DecliningPrompt : services::PlayerNamePrompt {
    void AskPlayerName(Answer answer) override { answer(std::nullopt); }
  } declining;
  mGames->SetPlayerNamePrompt(&declining);
  EXPECT_EQ(SignIn(), Status::SIGNIN_FAILED_AUTHENTICATION_ERROR);
  EXPECT_FALSE(PlayGamesProvider().IsSignedIn());
  EXPECT_EQ(StoredFlag(GPGSAuthProvider::USER_SIGNEDIN_TO_GPGS_ONCE_ALREADY), 0);
  // The prompt lives on this function's stack, so it is taken out of the service before it goes
  // out of scope.
  mGames->SetPlayerNamePrompt(nullptr);
}

TEST_F(GPGSAuthProviderTest, PlayerDataAndCredentialComeFromTheSignedInPlayer) {
  ASSERT_EQ(SignIn(), Status::SIGNIN_SUCCESS);
  EXPECT_EQ(PlayGamesProvider().GetUserDisplayName(), "Asha");
  EXPECT_EQ(PlayGamesProvider().GetUserProfilePicUrl(), "https://pictures.example/asha.png");

  const std::string token = PlayGamesProvider().GetAuthToken();
  EXPECT_FALSE(token.empty());
  const services::Credential credential = PlayGamesProvider().GetFirebaseAuthCredential();
  EXPECT_EQ(credential.provider, services::PlayGamesAuthProvider::kProviderId);
  EXPECT_FALSE(credential.secret.empty());
  EXPECT_NE(credential.secret, token) << "every credential carries a fresh one-time code";
  // Redeeming turns the one-time code back into the player it was issued for, which shows that the
  // credential belongs to Asha and is more than a non-empty text.
  const auto player = mCodes.RedeemServerAuthCode(credential.secret);
  ASSERT_TRUE(player) << "the code is one the Play Games backend issued";
  EXPECT_EQ(player->displayName, "Asha");
}

TEST_F(GPGSAuthProviderTest, PlayerDataBeforeASignInRaisesNotSignedIn) {
  const std::vector<std::pair<const char*, std::function<void()>>> lookups = {
      {"GetAuthToken", [] { PlayGamesProvider().GetAuthToken(); }},
      {"GetFirebaseAuthCredential", [] { PlayGamesProvider().GetFirebaseAuthCredential(); }},
      {"GetUserDisplayName", [] { PlayGamesProvider().GetUserDisplayName(); }},
      {"GetUserProfilePicUrl", [] { PlayGamesProvider().GetUserProfilePicUrl(); }},
  };
  for (const auto& [name, lookup] : lookups) {
    SCOPED_TRACE(name);
    // Stays empty when a lookup raises nothing, so the comparison below catches a missing
    // exception as well as a wrong message.
    std::string message;
    try {
      lookup();
    } catch (const GPGSAuthProviderException& error) {
      message = error.what();
    }
    EXPECT_EQ(message, "Not signed in");
  }
}

TEST_F(GPGSAuthProviderTest, SignInWithoutACallbackIsAnArgumentError) {
  try {
    PlayGamesProvider().Signin(nullptr);
    ADD_FAILURE() << "no error raised";
  } catch (const std::invalid_argument& error) {
    // The provider spells its parameter callBack with a capital B, while the sign-in manager's
    // message says 'callback'; the search is case-sensitive.
    EXPECT_NE(std::string(error.what()).find("'callBack'"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(mRecorder->requests.empty());
}

TEST_F(GPGSAuthProviderTest, SignoutSignsOutOfPlayGames) {
  ASSERT_EQ(SignIn(), Status::SIGNIN_SUCCESS);
  ASSERT_TRUE(mGames->IsAuthenticated());
  PlayGamesProvider().Signout();
  // The recorder counts the sign-out and the embedded service behind it changes state, so both
  // ends of the call are checked.
  EXPECT_EQ(mRecorder->signOuts, 1);
  EXPECT_FALSE(mGames->IsAuthenticated());
}

}  // namespace
}  // namespace signin_testing
