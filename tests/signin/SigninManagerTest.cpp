// The sign-in manager over the embedded Play Games and cloud authentication:
// routing to the Play Games provider, the three cloud-account steps with
// their statuses, the stored anonymous flag, and the cloud user.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "services/firebase/auth/PlayGamesAuthProvider.h"
#include "signin/GPGSAuthProviderException.h"
#include "signin/SigninMgrException.h"
#include "signin/SigninTestSupport.h"

namespace signin_testing {
namespace {

// Takes the sign-in manager through its two kinds of call: those that name a provider, which reach
// the Play Games provider or are not implemented, and the cloud steps, which sign in with a
// credential, link one or sign in anonymously. The manager hands out a Play Games credential only
// after a Play Games sign-in, so tests do that first. StartGame makes the manager forget its cloud
// sign-in, while the cloud service still holds its account until SignOut or an emptied folder
// removes it. Tests that swap the default cloud service put mAuth back before they check results.
const Provider kUnbuiltProviders[] = {Provider::GOOGLE_ACCOUNT, Provider::FACEBOOK, Provider::INSTAGRAM,
                                      Provider::FIREBASE};

// The message of the std::invalid_argument `call` raises; empty when none.
std::string ArgumentErrorOf(const std::function<void()>& call) {
  // Only std::invalid_argument is caught; an exception of another type leaves this function and
  // fails the test under its own name.
  try {
    call();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return {};
}

// The first entry with exactly this text decides: later repeats at another level are not looked
// at, and a line that was never logged gives false.
bool LoggedAtLevel(engine::ScopedLogCapture& log, engine::LogLevel level, const std::string& line) {
  for (const auto& entry : log.sink().Entries()) {
    if (entry.line == line) return entry.level == level;
  }
  return false;
}

class SigninManagerTest : public SigninTest {
 protected:
  // Asks the cloud service directly, past the manager, so that tests can compare the two. The
  // result is dereferenced unchecked, so somebody must be signed in at the service.
  services::FirebaseUser CloudUser() const { return *mAuth->CurrentUser(); }
  // Play Games sign-in and the cloud account it owns, then a new start
  // that skips to a new anonymous account: the player's credential is now
  // in use by another account than the device's.
  std::string PlayerOwnsAnAccountButTheDeviceIsAnonymous() {
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns a string.
    EXPECT_EQ(PlayGamesSignIn(), Status::SIGNIN_SUCCESS);
    EXPECT_EQ(SignInWithPlayGamesCredential(), Status::SIGNIN_SUCCESS);
    const std::string playersAccount = CloudUser().userId;
    // Without this the service would still hold the player's account after the restart, and the
    // anonymous step would answer ALREADY_SIGNED_IN instead of making a second account.
    mAuth->SignOut();
    StartGame();
    EXPECT_EQ(SkipAnonymously(), Status::SIGNIN_SUCCESS);
    // The restart signed the provider out of Play Games, and the caller needs it signed in again
    // to obtain a credential for the link.
    EXPECT_EQ(PlayGamesSignIn(), Status::SIGNIN_SUCCESS);
    return playersAccount;
  }
};

// --- Routing to the provider ---

TEST_F(SigninManagerTest, PlayGamesSignInPassesTheProvidersStatusOnUnchanged) {
  struct Case {
    const char* name;
    bool network;
    bool serviceFails;
    Status expected;
  };
  for (const Case& c : {Case{"success", true, false, Status::SIGNIN_SUCCESS},
                        Case{"no network", false, false, Status::SIGNIN_FAILED_NO_NETWORK},
                        Case{"service fails", true, true, Status::SIGNIN_FAILED_AUTHENTICATION_ERROR}}) {
    SCOPED_TRACE(c.name);
    mGamesSettings.signInFails = c.serviceFails;
    StartGame();
    // Set in every case, since the case before may have left the network off; the third one needs
    // it on to reach the refusing service.
    SetNetwork(c.network);
    const StatusArrival arrival = Run([](auto done) { Manager().Signin(Provider::GOOGLE_PLAY_GAMES_SERVICES, done); });
    EXPECT_EQ(arrival.value, c.expected);
    EXPECT_EQ(arrival.calls, 1);
    EXPECT_EQ(arrival.thread, mMainThread);
    // The success case comes first, so the later two also show that a new start does not carry the
    // signed-in state over.
    EXPECT_EQ(Manager().IsSignedIn(Provider::GOOGLE_PLAY_GAMES_SERVICES), c.expected == Status::SIGNIN_SUCCESS);
  }
}

TEST_F(SigninManagerTest, SignInWithAnUnbuiltProviderNeverCallsBack) {
  for (const Provider provider : kUnbuiltProviders) {
    SCOPED_TRACE(SigninManager::ProviderName(provider));
    StatusArrival arrival;
    Manager().Signin(provider, arrival.Callback());
    // No status is expected, so there is nothing to wait for; emptying the main thread's queue
    // gives a callback posted there the chance to show up before the check.
    PumpUntil([] { return !engine::MainThreadDispatcher::Instance().HasPending(); });
    EXPECT_FALSE(arrival.Arrived());
  }
  EXPECT_TRUE(mRecorder->requests.empty()) << "Play Games is not asked";
}

TEST_F(SigninManagerTest, SignInWithoutACallbackIsAnArgumentErrorForEveryProvider) {
  // One provider that is built and one that is not, as the missing callback must be refused before
  // the manager chooses between them.
  for (const Provider provider : {Provider::GOOGLE_PLAY_GAMES_SERVICES, Provider::FACEBOOK}) {
    SCOPED_TRACE(SigninManager::ProviderName(provider));
    // When nothing is raised the message is empty and the search gives npos, so this check also
    // fails for a call that quietly returned.
    EXPECT_NE(ArgumentErrorOf([provider] { Manager().Signin(provider, nullptr); }).find("'callback'"),
              std::string::npos);
  }
  EXPECT_TRUE(mRecorder->requests.empty());
}

TEST_F(SigninManagerTest, PlayGamesLookUpsGoToTheProvider) {
  EXPECT_FALSE(Manager().IsSignedIn(Provider::GOOGLE_PLAY_GAMES_SERVICES));
  EXPECT_FALSE(Manager().IsAutoSigninPossible(Provider::GOOGLE_PLAY_GAMES_SERVICES));
  // The provider's own exception type comes through the manager unwrapped, so callers have to
  // catch GPGSAuthProviderException here and not SigninMgrException.
  EXPECT_THROW(Manager().GetUserDisplayName(Provider::GOOGLE_PLAY_GAMES_SERVICES), GPGSAuthProviderException);

  ASSERT_EQ(PlayGamesSignIn(), Status::SIGNIN_SUCCESS);
  EXPECT_TRUE(Manager().IsSignedIn(Provider::GOOGLE_PLAY_GAMES_SERVICES));
  EXPECT_TRUE(Manager().IsAutoSigninPossible(Provider::GOOGLE_PLAY_GAMES_SERVICES));
  EXPECT_EQ(Manager().GetUserDisplayName(Provider::GOOGLE_PLAY_GAMES_SERVICES), "Asha");
  EXPECT_EQ(Manager().GetUserProfilePicUrl(Provider::GOOGLE_PLAY_GAMES_SERVICES), "https://pictures.example/asha.png");
  EXPECT_EQ(Manager().GetFirebaseAuthCredential(Provider::GOOGLE_PLAY_GAMES_SERVICES).provider,
            services::PlayGamesAuthProvider::kProviderId);
}

TEST_F(SigninManagerTest, UnbuiltProvidersAreNotSignedInAndTheirLookUpsAreNotImplemented) {
  // Play Games is signed in first, so that a manager answering for the wrong provider would return
  // true or a name below instead of passing by accident.
  ASSERT_EQ(PlayGamesSignIn(), Status::SIGNIN_SUCCESS);
  const std::vector<std::pair<const char*, std::function<void(Provider)>>> lookups = {
      {"GetUserDisplayName", [](Provider p) { Manager().GetUserDisplayName(p); }},
      {"GetUserProfilePicUrl", [](Provider p) { Manager().GetUserProfilePicUrl(p); }},
      {"GetFirebaseAuthCredential", [](Provider p) { Manager().GetFirebaseAuthCredential(p); }},
      {"IsAutoSigninPossible", [](Provider p) { Manager().IsAutoSigninPossible(p); }},
  };
  for (const Provider provider : kUnbuiltProviders) {
    SCOPED_TRACE(SigninManager::ProviderName(provider));
    EXPECT_FALSE(Manager().IsSignedIn(provider));
    for (const auto& [name, lookup] : lookups) {
      std::string message;
      try {
        lookup(provider);
      } catch (const std::logic_error& error) {
        message = error.what();
      }
      EXPECT_NE(message.find("not implemented"), std::string::npos) << name;
      EXPECT_NE(message.find(SigninManager::ProviderName(provider)), std::string::npos) << name;
    }
  }
}

// --- Sign in with a credential ---

TEST_F(SigninManagerTest, CredentialSignInSignsInToThePlayersAccount) {
  ASSERT_EQ(PlayGamesSignIn(), Status::SIGNIN_SUCCESS);
  const StatusArrival arrival = Run([](auto done) {
    Manager().FirebaseSignInWithCredentialAsync(
        Manager().GetFirebaseAuthCredential(Provider::GOOGLE_PLAY_GAMES_SERVICES), done);
  });

  EXPECT_EQ(arrival.value, Status::SIGNIN_SUCCESS);
  EXPECT_EQ(arrival.calls, 1);
  EXPECT_EQ(arrival.thread, mMainThread);
  EXPECT_TRUE(Manager().IsFirebaseAuthDone());
  const services::FirebaseUser user = Manager().GetFirebaseUser();
  // The manager's user and the one the service holds must be the same, since the manager reports a
  // user only after its own cloud step succeeded.
  EXPECT_EQ(user, CloudUser());
  EXPECT_EQ(user.displayName, "Asha");
  EXPECT_TRUE(mLog.HasLine("FirebaseSignInWithCredential"));
  EXPECT_TRUE(mLog.HasLine("Firebase User signed in successfully: Asha (" + user.userId + ")"));
  // Only an anonymous sign-in sets this flag; signing in with a credential leaves it unset.
  EXPECT_FALSE(Manager().IsSignedInAnonymouslyBefore());
}

TEST_F(SigninManagerTest, CredentialSignInWithoutNetworkTriesNothing) {
  ASSERT_EQ(PlayGamesSignIn(), Status::SIGNIN_SUCCESS);
  const services::Credential credential = Manager().GetFirebaseAuthCredential(Provider::GOOGLE_PLAY_GAMES_SERVICES);
  SetNetwork(false);
  StatusArrival arrival;
  Manager().FirebaseSignInWithCredentialAsync(credential, arrival.Callback());

  EXPECT_EQ(arrival.value, Status::SIGNIN_FAILED_NO_NETWORK) << "called back before the call returned";
  // The callback has already come, so an empty queue shows that no cloud step was started behind
  // it and no second status is on its way.
  EXPECT_FALSE(engine::MainThreadDispatcher::Instance().HasPending());
  // A code can be redeemed once, so success here means the manager never handed it to the service.
  EXPECT_TRUE(mCodes.RedeemServerAuthCode(credential.secret)) << "the one-time code was not spent";
  EXPECT_EQ(StoredAccounts(), 0u);
  EXPECT_FALSE(Manager().IsFirebaseAuthDone());
}

TEST_F(SigninManagerTest, RefusedCredentialSignInsReportAnAuthenticationErrorAndClearTheCloudSignIn) {
  struct Case {
    const char* name;
    bool serviceFails;  // else the code is one Play Games never issued
  };
  for (const Case& c : {Case{"unknown code", false}, Case{"service refuses", true}}) {
    SCOPED_TRACE(c.name);
    // The anonymous sign-in below has to succeed, so the service must accept while the case is set
    // up; the refusal is switched on afterwards.
    mAuthSettings.signInFails = false;
    StartGame();
    // The folder is not emptied between cases, so the service may still hold the account of the
    // case before, and the anonymous step would then report ALREADY_SIGNED_IN.
    mAuth->SignOut();
    ASSERT_EQ(SkipAnonymously(), Status::SIGNIN_SUCCESS);
    ASSERT_TRUE(Manager().IsFirebaseAuthDone());

    mAuthSettings.signInFails = c.serviceFails;
    // Takes over in mid-run, without a StartGame, because a restart would itself clear the cloud
    // sign-in and hide whether the refusal did.
    services::EmbeddedFirebaseAuth auth(mAuthSettings, mFolder, mCodes);
    services::FirebaseAuth::SetDefaultInstance(&auth);
    const services::Credential credential = services::PlayGamesAuthProvider::GetCredential("not-a-code");
    mLog.sink().Clear();
    const StatusArrival arrival =
        Run([&](auto done) { Manager().FirebaseSignInWithCredentialAsync(credential, done); });
    // The replacement ends with this pass of the loop, so the default goes back to mAuth right
    // after the step and before any check.
    services::FirebaseAuth::SetDefaultInstance(mAuth.get());

    EXPECT_EQ(arrival.value, Status::SIGNIN_FAILED_AUTHENTICATION_ERROR);
    EXPECT_EQ(arrival.calls, 1);
    // The anonymous sign-in above had set this to true, so false means that the refused step
    // withdrew it; GetFirebaseUser raises again as a result.
    EXPECT_FALSE(Manager().IsFirebaseAuthDone());
    EXPECT_THROW(Manager().GetFirebaseUser(), SigninMgrException);
    EXPECT_TRUE(mLog.sink().Contains("FirebaseSignInWithCredential encountered an error: "));
  }
}

TEST_F(SigninManagerTest, CredentialAndCallbackAreRequired) {
  // Its code need not be a real one: the cases that use it leave out the callback, and are refused
  // before any code is redeemed.
  const services::Credential good = services::PlayGamesAuthProvider::GetCredential("code");
  const services::Credential none{};
  const services::Credential withoutProof{services::PlayGamesAuthProvider::kProviderId, ""};
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* argument;
  };
  const Case cases[] = {
      {"sign-in, no credential", [&] { Manager().FirebaseSignInWithCredentialAsync(none, [](Status) {}); },
       "'credential'"},
      {"sign-in, credential without proof",
       [&] { Manager().FirebaseSignInWithCredentialAsync(withoutProof, [](Status) {}); }, "'credential'"},
      {"sign-in, no callback", [&] { Manager().FirebaseSignInWithCredentialAsync(good, nullptr); }, "'callback'"},
      {"link, no credential", [&] { Manager().LinkFirebaseAcctWithGPGSUsingCredentialAsync(none, [](Status) {}); },
       "'credential'"},
      {"link, no callback", [&] { Manager().LinkFirebaseAcctWithGPGSUsingCredentialAsync(good, nullptr); },
       "'callback'"},
      {"anonymous, no callback", [&] { Manager().SigninAnonymously(nullptr); }, "'callback'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(ArgumentErrorOf(c.call).find(c.argument), std::string::npos);
  }
  // Checked once after all six cases, since a single step started by any of them would leave work
  // in the queue.
  EXPECT_FALSE(engine::MainThreadDispatcher::Instance().HasPending()) << "no step was started";
  EXPECT_FALSE(mLog.Contains("FirebaseSignInWithCredential")) << "raised before anything else happens";
}

// --- Link a credential ---

TEST_F(SigninManagerTest, LinkingTheAnonymousAccountKeepsItsUserIdAndClearsTheAnonymousFlag) {
  ASSERT_EQ(SkipAnonymously(), Status::SIGNIN_SUCCESS);
  // Noted before the link, because the link turns this same account into the player's and the id
  // is what has to survive.
  const std::string anonymousId = Manager().GetFirebaseUser().userId;
  ASSERT_TRUE(Manager().IsSignedInAnonymouslyBefore());
  ASSERT_EQ(PlayGamesSignIn(), Status::SIGNIN_SUCCESS);

  const StatusArrival arrival = Run([](auto done) {
    Manager().LinkFirebaseAcctWithGPGSUsingCredentialAsync(
        Manager().GetFirebaseAuthCredential(Provider::GOOGLE_PLAY_GAMES_SERVICES), done);
  });

  EXPECT_EQ(arrival.value, Status::SIGNIN_SUCCESS);
  EXPECT_EQ(arrival.calls, 1);
  EXPECT_EQ(arrival.thread, mMainThread);
  const services::FirebaseUser user = Manager().GetFirebaseUser();
  EXPECT_EQ(user.userId, anonymousId) << "the leaderboard entry keeps its key";
  EXPECT_FALSE(user.isAnonymous);
  // From here on the account is no longer anonymous, so the stored flag goes back from 1 to 0
  // together with isAnonymous.
  EXPECT_EQ(StoredFlag(SigninManager::SIGNED_IN_ANONYMOUSLY), 0);
  EXPECT_FALSE(Manager().IsSignedInAnonymouslyBefore());
  EXPECT_TRUE(mLog.HasLine("LinkFirebaseAcctWithGPGSUsingCredentialAsync:success"));
  EXPECT_TRUE(mLog.HasLine("Firebase User linked successfully: " + user.displayName + " (" + anonymousId + ")"));
}

TEST_F(SigninManagerTest, LinkingACredentialInUseReportsItAndClearsTheAnonymousFlag) {
  const std::string playersAccount = PlayerOwnsAnAccountButTheDeviceIsAnonymous();
  const std::string anonymousId = Manager().GetFirebaseUser().userId;
  // Two separate accounts are the point of the set-up: with the same id the credential would not
  // be in use by another account and the link could not fail this way.
  ASSERT_NE(anonymousId, playersAccount);
  ASSERT_EQ(StoredFlag(SigninManager::SIGNED_IN_ANONYMOUSLY), 1);

  EXPECT_EQ(LinkPlayGamesCredential(), Status::ACCOUNT_LINKING_FAILED_CREDENTIAL_IN_USE_ERROR);
  // The flag is cleared although the link failed, so that the next start no longer counts as an
  // anonymous one and can take the credential route checked below.
  EXPECT_EQ(StoredFlag(SigninManager::SIGNED_IN_ANONYMOUSLY), 0);
  EXPECT_TRUE(mLog.Contains("LinkFirebaseAcctWithGPGSUsingCredentialAsync encountered an error: "));
  EXPECT_TRUE(mLog.HasLine("Error Code:CredentialAlreadyInUse"));
  EXPECT_TRUE(Manager().IsFirebaseAuthDone()) << "a failed link leaves the cloud sign-in as it was";
  EXPECT_EQ(Manager().GetFirebaseUser().userId, anonymousId);

  // The next start signs in with the credential and finds the player's account.
  StartGame();
  EXPECT_FALSE(Manager().IsSignedInAnonymouslyBefore());
  ASSERT_EQ(PlayGamesSignIn(), Status::SIGNIN_SUCCESS);
  // The service may still hold the anonymous account at this point; unlike the anonymous step, a
  // credential sign-in does not stop at it but moves to the account that owns the credential.
  ASSERT_EQ(SignInWithPlayGamesCredential(), Status::SIGNIN_SUCCESS);
  EXPECT_EQ(Manager().GetFirebaseUser().userId, playersAccount);
}

TEST_F(SigninManagerTest, OtherLinkFailuresReportAnAuthenticationErrorAndLeaveTheStateAsItWas) {
  struct Case {
    const char* name;
    bool network;
    bool anonymousFirst;  // else nobody is signed in to link to
    const char* errorCode;
  };
  // Linking has no network check of its own, unlike the sign-in steps: the request goes to the
  // service, whose NetworkRequestFailed comes back as an authentication error and not as
  // SIGNIN_FAILED_NO_NETWORK.
  for (const Case& c : {Case{"no network: the service's failure", false, true, "NetworkRequestFailed"},
                        Case{"nobody signed in", true, false, "NoSignedInUser"}}) {
    SCOPED_TRACE(c.name);
    // The second case needs a service with nobody signed in, so the anonymous account of the first
    // must be gone.
    std::filesystem::remove_all(mFolder);
    std::filesystem::create_directories(mFolder);
    StartGame();
    ASSERT_EQ(PlayGamesSignIn(), Status::SIGNIN_SUCCESS);
    if (c.anonymousFirst) {
      ASSERT_EQ(SkipAnonymously(), Status::SIGNIN_SUCCESS);
    }
    const services::Credential credential = Manager().GetFirebaseAuthCredential(Provider::GOOGLE_PLAY_GAMES_SERVICES);
    SetNetwork(c.network);
    // Drops the lines logged during the set-up, so the error code found below comes from the link.
    mLog.sink().Clear();

    const StatusArrival arrival =
        Run([&](auto done) { Manager().LinkFirebaseAcctWithGPGSUsingCredentialAsync(credential, done); });
    // The next case signs in to Play Games, which reports SIGNIN_FAILED_NO_NETWORK while the
    // network is off.
    SetNetwork(true);

    EXPECT_EQ(arrival.value, Status::SIGNIN_FAILED_AUTHENTICATION_ERROR);
    EXPECT_EQ(arrival.calls, 1);
    EXPECT_TRUE(mLog.HasLine(std::string("Error Code:") + c.errorCode));
    // A failed link changes neither the cloud sign-in nor the flag: after an anonymous sign-in
    // they stay true and 1, and with nobody signed in they stay false and 0.
    EXPECT_EQ(Manager().IsFirebaseAuthDone(), c.anonymousFirst);
    EXPECT_EQ(StoredFlag(SigninManager::SIGNED_IN_ANONYMOUSLY), c.anonymousFirst ? 1 : 0);
  }
}

// --- Anonymous sign-in ---

TEST_F(SigninManagerTest, AnonymousSignInMakesANewAnonymousAccountAndStoresTheFlag) {
  const StatusArrival arrival = Run([](auto done) { Manager().SigninAnonymously(done); });

  EXPECT_EQ(arrival.value, Status::SIGNIN_SUCCESS);
  EXPECT_EQ(arrival.calls, 1);
  EXPECT_EQ(arrival.thread, mMainThread);
  const services::FirebaseUser user = Manager().GetFirebaseUser();
  EXPECT_TRUE(user.isAnonymous);
  EXPECT_EQ(user, CloudUser());
  EXPECT_EQ(StoredAccounts(), 1u);
  EXPECT_TRUE(Manager().IsSignedInAnonymouslyBefore());
  EXPECT_TRUE(mLog.HasLine("SigninAnonymously: FirebaseAuth.CurrentUser is null"));
  // An anonymous account has no display name, so the first pair of brackets in the line is empty
  // and only the id tells accounts apart.
  EXPECT_TRUE(mLog.HasLine("SigninAnonymously: User signed in successfully: () (" + user.userId + ")"));
}

TEST_F(SigninManagerTest, AnonymousSignInUsesTheAccountTheServiceStillHolds) {
  struct Case {
    const char* name;
    bool playGamesAccount;  // else an anonymous one
  };
  for (const Case& c : {Case{"anonymous account", false}, Case{"Play Games account", true}}) {
    SCOPED_TRACE(c.name);
    // Accounts are stored in this folder; without emptying it the second case would find the first
    // one's account and the count of 1 below would not hold.
    std::filesystem::remove_all(mFolder);
    std::filesystem::create_directories(mFolder);
    StartGame();
    if (c.playGamesAccount) {
      ASSERT_EQ(PlayGamesSignIn(), Status::SIGNIN_SUCCESS);
      ASSERT_EQ(SignInWithPlayGamesCredential(), Status::SIGNIN_SUCCESS);
    } else {
      ASSERT_EQ(SkipAnonymously(), Status::SIGNIN_SUCCESS);
    }
    // Kept from before the restart, to show that the manager later reports the very same user and
    // not just one of the same kind.
    const services::FirebaseUser earlier = CloudUser();

    StartGame();
    // The service holds an account, but the manager counts as signed in to the cloud only once one
    // of its own steps has run in this start.
    ASSERT_FALSE(Manager().IsFirebaseAuthDone());
    mLog.sink().Clear();
    const StatusArrival arrival = Run([](auto done) { Manager().SigninAnonymously(done); });

    // This status also counts as signed in, so callers that test for SIGNIN_SUCCESS alone would
    // miss it.
    EXPECT_EQ(arrival.value, Status::ALREADY_SIGNED_IN);
    EXPECT_EQ(arrival.calls, 1);
    EXPECT_TRUE(Manager().IsFirebaseAuthDone());
    EXPECT_EQ(Manager().GetFirebaseUser(), earlier);
    EXPECT_EQ(StoredAccounts(), 1u) << "no new account";
    // For the Play Games account this reads (Asha) followed by the id; for the anonymous one the
    // first brackets are empty.
    EXPECT_TRUE(mLog.HasLine("User already signed in: (" + earlier.displayName + ") (" + earlier.userId + ")"));
    EXPECT_FALSE(mLog.Contains("CurrentUser is null"));
  }
}

TEST_F(SigninManagerTest, AnonymousSignInWithoutNetworkTriesNothing) {
  // Leaves an account at the service, which would give ALREADY_SIGNED_IN if the manager looked
  // there before it looked at the network.
  ASSERT_EQ(SkipAnonymously(), Status::SIGNIN_SUCCESS);
  StartGame();
  SetNetwork(false);
  StatusArrival arrival;
  Manager().SigninAnonymously(arrival.Callback());

  EXPECT_EQ(arrival.value, Status::SIGNIN_FAILED_NO_NETWORK) << "called back before the call returned, even though the "
                                                                "service holds an account";
  EXPECT_FALSE(engine::MainThreadDispatcher::Instance().HasPending());
  EXPECT_FALSE(Manager().IsFirebaseAuthDone());
}

TEST_F(SigninManagerTest, RefusedAnonymousSignInIsAnAuthenticationErrorLoggedAsAnError) {
  // Changed before StartGame, so the service of the new start refuses from the beginning and no
  // account is made.
  mAuthSettings.signInFails = true;
  StartGame();
  EXPECT_EQ(SkipAnonymously(), Status::SIGNIN_FAILED_AUTHENTICATION_ERROR);
  EXPECT_FALSE(Manager().IsFirebaseAuthDone());
  EXPECT_FALSE(Manager().IsSignedInAnonymouslyBefore());
  EXPECT_EQ(StoredAccounts(), 0u);
  bool loggedAsError = false;
  for (const auto& entry : mLog.sink().Entries()) {
    // Compares only the beginning of the line, because the service's own error text follows it;
    // rfind with position 0 matches nowhere else.
    if (entry.line.rfind("SignInAnonymouslyAsync encountered an error: ", 0) == 0)
      loggedAsError = entry.level == engine::LogLevel::Error;
  }
  EXPECT_TRUE(loggedAsError);
}

// --- Cancelled steps ---

TEST_F(SigninManagerTest, CancelledStepsReportSigninFailed) {
  struct Case {
    const char* name;
    std::function<void(SigninManager::SigninMgrCallback)> step;
    const char* logLine;
    // A cancelled sign-in withdraws the earlier cloud sign-in just as a refused one does, while a
    // cancelled link leaves it in place.
    bool clearsTheCloudSignIn;  // a cancelled link leaves it as it was
  };
  const services::Credential credential = services::PlayGamesAuthProvider::GetCredential("code");
  const Case cases[] = {
      {"credential sign-in", [&](auto done) { Manager().FirebaseSignInWithCredentialAsync(credential, done); },
       "FirebaseSignInWithCredential was canceled.", true},
      {"link", [&](auto done) { Manager().LinkFirebaseAcctWithGPGSUsingCredentialAsync(credential, done); },
       "LinkFirebaseAcctWithGPGSUsingCredentialAsync was canceled.", false},
      {"anonymous sign-in", [](auto done) { Manager().SigninAnonymously(done); },
       "SignInAnonymouslyAsync was canceled.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartGame();
    // Removes the account the previous case left at the service, so that the anonymous sign-in
    // makes a new one and reports SIGNIN_SUCCESS.
    mAuth->SignOut();
    // Each case starts signed in to the cloud; otherwise the last check could not tell a step that
    // clears the sign-in from one that leaves it alone.
    ASSERT_EQ(SkipAnonymously(), Status::SIGNIN_SUCCESS);
    CancellingFirebaseAuth cancelling;
    services::FirebaseAuth::SetDefaultInstance(&cancelling);

    const StatusArrival arrival = Run(c.step);
    // The cancelling service belongs to this pass of the loop, so the default must be mAuth again
    // before it is destroyed.
    services::FirebaseAuth::SetDefaultInstance(mAuth.get());

    EXPECT_EQ(arrival.value, Status::SIGNIN_FAILED);
    EXPECT_EQ(arrival.calls, 1);
    EXPECT_TRUE(LoggedAtLevel(mLog, engine::LogLevel::Error, c.logLine));
    EXPECT_EQ(Manager().IsFirebaseAuthDone(), !c.clearsTheCloudSignIn);
  }
}

// --- The cloud user ---

TEST_F(SigninManagerTest, TheCloudUserBeforeACloudSignInRaisesFirebaseNotSignedIn) {
  EXPECT_FALSE(Manager().IsFirebaseAuthDone());
  std::string message;
  try {
    Manager().GetFirebaseUser();
  } catch (const SigninMgrException& error) {
    message = error.what();
  }
  EXPECT_EQ(message, "Firebase not signed in");
}

TEST_F(SigninManagerTest, TheAnonymousFlagIsReadFromTheStoredSettings) {
  for (const int stored : {0, 1, 2}) {
    // Written between calls without a restart, so the manager has to read the setting each time.
    // Only 1 means anonymous: 0 and 2 both give false.
    engine::Settings::Shared().SetInt(SigninManager::SIGNED_IN_ANONYMOUSLY, stored);
    EXPECT_EQ(Manager().IsSignedInAnonymouslyBefore(), stored == 1) << stored;
  }
}

// A plain TEST without the fixture, because numbers and names need no running game.
TEST(SigninStatusTest, StatusesKeepTheirNumbersAndNames) {
  const std::pair<Status, const char*> statuses[] = {
      {Status::SIGNIN_SUCCESS, "SIGNIN_SUCCESS"},
      {Status::SIGNIN_FAILED_NO_NETWORK, "SIGNIN_FAILED_NO_NETWORK"},
      {Status::SIGNIN_FAILED_AUTHENTICATION_ERROR, "SIGNIN_FAILED_AUTHENTICATION_ERROR"},
      {Status::SIGNIN_FAILED, "SIGNIN_FAILED"},
      {Status::ALREADY_SIGNED_IN, "ALREADY_SIGNED_IN"},
      {Status::ACCOUNT_LINKING_FAILED_CREDENTIAL_IN_USE_ERROR, "ACCOUNT_LINKING_FAILED_CREDENTIAL_IN_USE_ERROR"},
  };
  // The position in the list is the expected number, so SIGNIN_FAILED at index 3 must have the
  // value 3. Keep the entries in that order, and raise the limit of 6 along with any status added
  // to the list.
  for (int number = 0; number < 6; ++number) {
    EXPECT_EQ(static_cast<int>(statuses[number].first), number);
    EXPECT_EQ(IAuthProvider::StatusName(statuses[number].first), statuses[number].second);
  }
}

}  // namespace
}  // namespace signin_testing
