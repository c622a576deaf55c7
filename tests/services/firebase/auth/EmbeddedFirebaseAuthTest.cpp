/*
 * Exercises the embedded authentication service through anonymous sign-in, sign-in with a
 * credential, linking and sign-out, judging it by the results, the current user and the account
 * file it leaves behind. The helpers each start one asynchronous step, wait for its completion and
 * hand back a plain result, so most tests read as a sequence of steps. A credential wraps a code
 * from the same issuer that the service is given, which is how the service can tell whom it stands
 * for. A restart is played by building another service over the same folder, so what was stored
 * has to be read back.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Config.h"
#include "services/LocalServerAuthCodes.h"
#include "services/firebase/ServiceTestSupport.h"
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"
#include "services/firebase/auth/PlayGamesAuthProvider.h"

namespace services {
namespace {

using testing::Arrival;

// The id is repeated literally in the hand-written account file of a later test, and the two have
// to stay equal for that account to be found.
const PlayGamesIdentity kAsha{"g11111111111111111111", "Asha", "https://pictures.example/asha.png"};
const PlayGamesIdentity kRavi{"g22222222222222222222", "Ravi", ""};

class EmbeddedFirebaseAuthTest : public testing::ServiceTest {
 protected:
  // A new service over the same data folder: the game started again.
  std::unique_ptr<EmbeddedFirebaseAuth> Start(AuthSettings settings = {}) {
    // In "auth = Start()" the new service is built before the old one is destroyed, so it reads
    // the file while the old one still exists. Whatever a test expects after a restart must
    // therefore be stored by the time the earlier step completed, not when the service shuts down.
    return std::make_unique<EmbeddedFirebaseAuth>(settings, mFolder, mCodes);
  }
  // Each call issues a fresh code, because a code can be redeemed only once. Two sign-ins of one
  // player need two calls.
  Credential CredentialFor(const PlayGamesIdentity& player) {
    return PlayGamesAuthProvider::GetCredential(mCodes.Issue(player));
  }

  // The Arrival is a local that the callback fills, so the wait has to come before the return. If
  // no completion arrived, the caller gets a cancelled result and has no empty optional to read.
  TaskResult<FirebaseUser> Anonymously(FirebaseAuth& auth) {
    Arrival<FirebaseUser> arrival;
    auth.SignInAnonymouslyAsync(arrival.Callback());
    Await(arrival);
    return arrival.result.value_or(TaskResult<FirebaseUser>::Cancelled());
  }
  TaskResult<FirebaseUser> WithCredential(FirebaseAuth& auth, const Credential& credential) {
    Arrival<FirebaseUser> arrival;
    auth.SignInWithCredentialAsync(credential, arrival.Callback());
    Await(arrival);
    return arrival.result.value_or(TaskResult<FirebaseUser>::Cancelled());
  }
  // Linking acts on whoever is signed in on the given service, so a test signs in first unless it
  // wants the refusal.
  TaskResult<FirebaseUser> Link(FirebaseAuth& auth, const Credential& credential) {
    Arrival<FirebaseUser> arrival;
    auth.LinkWithCredentialAsync(credential, arrival.Callback());
    Await(arrival);
    return arrival.result.value_or(TaskResult<FirebaseUser>::Cancelled());
  }
  // Counts what is in the file, not what the service holds in memory. Text that is not JSON makes
  // the parse throw, which fails the test.
  std::size_t StoredAccounts() const {
    return nlohmann::json::parse(ReadText(EmbeddedFirebaseAuth::kFileName))["accounts"].size();
  }

  // One issuer serves the whole test, across restarts and across two services side by side, so a
  // code issued here can be redeemed by any of them.
  LocalServerAuthCodes mCodes;
};

TEST_F(EmbeddedFirebaseAuthTest, AnonymousSignInCreatesAnAnonymousAccountKeptAcrossStarts) {
  auto auth = Start();
  EXPECT_FALSE(auth->CurrentUser());
  const auto result = Anonymously(*auth);
  ASSERT_TRUE(result.IsCompleted()) << result.error;
  EXPECT_TRUE(result.value.isAnonymous);
  EXPECT_EQ(result.value.userId.size(), EmbeddedFirebaseAuth::kUserIdLength);
  EXPECT_EQ(auth->CurrentUser(), result.value);

  auth = Start();
  ASSERT_TRUE(auth->CurrentUser());
  EXPECT_EQ(auth->CurrentUser()->userId, result.value.userId);
}

// The restart between the two sign-ins means the second must recognise the anonymous user restored
// from the file. A service that made a new account instead would store two.
TEST_F(EmbeddedFirebaseAuthTest, AnonymousSignInWhileAnonymousReturnsTheSameAccount) {
  auto auth = Start();
  const std::string first = Anonymously(*auth).value.userId;
  auth = Start();
  const auto again = Anonymously(*auth);
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_EQ(again.value.userId, first);
  EXPECT_EQ(StoredAccounts(), 1u);
}

// Only an anonymous current user is reused. With a player's account current, an anonymous sign-in
// makes a separate account and switches to it.
TEST_F(EmbeddedFirebaseAuthTest, AnonymousSignInSignsOutAPlayGamesAccountFirst) {
  auto auth = Start();
  const std::string asha = WithCredential(*auth, CredentialFor(kAsha)).value.userId;
  const auto anonymous = Anonymously(*auth);
  ASSERT_TRUE(anonymous.IsCompleted());
  EXPECT_TRUE(anonymous.value.isAnonymous);
  EXPECT_NE(anonymous.value.userId, asha);
  EXPECT_EQ(auth->CurrentUser()->userId, anonymous.value.userId);
}

TEST_F(EmbeddedFirebaseAuthTest, EachPlayGamesPlayerOwnsOneStableAccount) {
  auto auth = Start();
  const auto first = WithCredential(*auth, CredentialFor(kAsha));
  ASSERT_TRUE(first.IsCompleted()) << first.error;
  EXPECT_FALSE(first.value.isAnonymous);
  EXPECT_EQ(first.value.displayName, "Asha");
  EXPECT_EQ(first.value.photoUrl, kAsha.avatarUrl);
  ASSERT_EQ(first.value.providerData.size(), 1u);
  EXPECT_EQ(first.value.providerData[0].providerId, PlayGamesAuthProvider::kProviderId);
  // The provider's uid is the player id at Play Games, while userId names the account in this
  // service; the two are different ids.
  EXPECT_EQ(first.value.providerData[0].uid, kAsha.playerId);

  auth = Start();
  EXPECT_EQ(WithCredential(*auth, CredentialFor(kAsha)).value.userId, first.value.userId);
  // There is no sign-out before this step: a credential sign-in replaces the current user. Asha's
  // second sign-in adds no account, so three sign-ins leave two accounts.
  const auto ravi = WithCredential(*auth, CredentialFor(kRavi));
  ASSERT_TRUE(ravi.IsCompleted());
  EXPECT_NE(ravi.value.userId, first.value.userId);
  EXPECT_EQ(auth->CurrentUser()->userId, ravi.value.userId);
  EXPECT_EQ(StoredAccounts(), 2u);
}

TEST_F(EmbeddedFirebaseAuthTest, OnePlayGamesPlayerGetsTheSameAccountIdOnEveryInstallation) {
  // The second folder plays a second installation with its own account file. Since the two
  // services share no stored accounts, equal ids have to be worked out from the provider and the
  // player id.
  const std::filesystem::path tablet = mFolder / "tablet";
  std::filesystem::create_directories(tablet);
  auto phone = Start();
  EmbeddedFirebaseAuth other({}, tablet, mCodes);
  const auto onPhone = WithCredential(*phone, CredentialFor(kAsha));
  const auto onTablet = WithCredential(other, CredentialFor(kAsha));
  ASSERT_TRUE(onPhone.IsCompleted()) << onPhone.error;
  ASSERT_TRUE(onTablet.IsCompleted()) << onTablet.error;
  EXPECT_EQ(onTablet.value.userId, onPhone.value.userId);
  EXPECT_EQ(onPhone.value.userId, EmbeddedFirebaseAuth::AccountIdFor(PlayGamesAuthProvider::kProviderId, kAsha.playerId));
  EXPECT_EQ(onPhone.value.userId.size(), EmbeddedFirebaseAuth::kUserIdLength);
  // The cast matters because std::isalnum is undefined for negative values, which a plain char may
  // hold.
  for (char c : onPhone.value.userId) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << onPhone.value.userId;

  // Another player, or the same player id at another provider, is another account.
  const auto raviOnTablet = WithCredential(other, CredentialFor(kRavi));
  ASSERT_TRUE(raviOnTablet.IsCompleted());
  EXPECT_NE(raviOnTablet.value.userId, onPhone.value.userId);
  EXPECT_NE(EmbeddedFirebaseAuth::AccountIdFor("google.com", kAsha.playerId), onPhone.value.userId);
}

TEST_F(EmbeddedFirebaseAuthTest, AnAccountMadeEarlierWithARandomIdKeepsIt) {
  // Written by a version that gave every new account a random id.
  WriteText(EmbeddedFirebaseAuth::kFileName,
            R"({"current_user_id": "", "accounts": [{"user_id": "OldRandomId0000000000000000x",
                "display_name": "Asha", "photo_url": "", "anonymous": false,
                "providers": [{"provider_id": "playgames.google.com", "uid": "g11111111111111111111",
                               "display_name": "Asha", "photo_url": ""}]}]})");
  // The stored account has to be looked up by provider and player id before a new id is derived. A
  // service that always used AccountIdFor would give this player a different id and add a second
  // account.
  auto auth = Start();
  const auto result = WithCredential(*auth, CredentialFor(kAsha));
  ASSERT_TRUE(result.IsCompleted()) << result.error;
  EXPECT_EQ(result.value.userId, "OldRandomId0000000000000000x");
  EXPECT_EQ(StoredAccounts(), 1u);
}

TEST_F(EmbeddedFirebaseAuthTest, CredentialsThatProveNothingAreRefused) {
  auto auth = Start();
  // The first sign-in uses the code up, so that the table can offer it again. The sign-out lets
  // the loop see that a refused credential leaves nobody signed in.
  const std::string used = mCodes.Issue(kAsha);
  ASSERT_TRUE(WithCredential(*auth, PlayGamesAuthProvider::GetCredential(used)).IsCompleted());
  auth->SignOut();

  // The last case carries a newly issued code, so its refusal comes from the provider id and has
  // its own error, apart from the bad codes.
  const struct {
    const char* what;
    Credential credential;
    AuthError expected;
  } cases[] = {
      {"a code redeemed before", PlayGamesAuthProvider::GetCredential(used), AuthError::InvalidCredential},
      {"a code never issued", PlayGamesAuthProvider::GetCredential("4/0forged"), AuthError::InvalidCredential},
      {"an empty code", PlayGamesAuthProvider::GetCredential(""), AuthError::InvalidCredential},
      {"another provider", Credential{"facebook.com", mCodes.Issue(kAsha)}, AuthError::OperationNotAllowed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = WithCredential(*auth, c.credential);
    ASSERT_TRUE(result.IsFaulted());
    EXPECT_EQ(result.errorCode, static_cast<int>(c.expected));
    EXPECT_FALSE(result.error.empty());
    EXPECT_FALSE(auth->CurrentUser());
  }
}

// Linking changes the account in place: the id stays, the anonymous flag is cleared and the name
// comes from the player. The id is then the random anonymous one and not the derived one, so later
// sign-ins must find it through the stored link.
TEST_F(EmbeddedFirebaseAuthTest, LinkingMakesTheAnonymousAccountThePlayersKeepingItsId) {
  auto auth = Start();
  const std::string anonymousId = Anonymously(*auth).value.userId;
  const auto linked = Link(*auth, CredentialFor(kAsha));
  ASSERT_TRUE(linked.IsCompleted()) << linked.error;
  EXPECT_EQ(linked.value.userId, anonymousId);
  EXPECT_FALSE(linked.value.isAnonymous);
  EXPECT_EQ(linked.value.displayName, "Asha");

  auth = Start();
  ASSERT_TRUE(auth->CurrentUser());
  EXPECT_EQ(*auth->CurrentUser(), linked.value);
  // The player's later sign-ins find the linked account.
  auth->SignOut();
  EXPECT_EQ(WithCredential(*auth, CredentialFor(kAsha)).value.userId, anonymousId);
  EXPECT_EQ(StoredAccounts(), 1u);
}

TEST_F(EmbeddedFirebaseAuthTest, LinkingAPlayerWhoOwnsAnotherAccountFailsWithCredentialInUse) {
  auto auth = Start();
  const std::string ashaAccount = WithCredential(*auth, CredentialFor(kAsha)).value.userId;
  // The anonymous sign-in replaces Asha as the current user but leaves her account stored, so her
  // player id already has an owner when the link is tried.
  const std::string anonymousId = Anonymously(*auth).value.userId;

  const auto linked = Link(*auth, CredentialFor(kAsha));
  ASSERT_TRUE(linked.IsFaulted());
  // The number is fixed here as well as in the name table at the end, so renumbering the enum
  // breaks both.
  EXPECT_EQ(linked.errorCode, 10);
  EXPECT_EQ(AuthErrorName(linked.errorCode), "CredentialAlreadyInUse");
  // Nothing changed: still the anonymous account, and Asha's is hers.
  ASSERT_TRUE(auth->CurrentUser());
  EXPECT_EQ(auth->CurrentUser()->userId, anonymousId);
  EXPECT_TRUE(auth->CurrentUser()->isAnonymous);
  EXPECT_EQ(WithCredential(*auth, CredentialFor(kAsha)).value.userId, ashaAccount);
}

TEST_F(EmbeddedFirebaseAuthTest, LinkingFailsWithoutASignedInUserOrWithAPlayerAlreadyLinked) {
  auto auth = Start();
  const auto nobody = Link(*auth, CredentialFor(kAsha));
  ASSERT_TRUE(nobody.IsFaulted());
  EXPECT_EQ(nobody.errorCode, static_cast<int>(AuthError::NoSignedInUser));

  ASSERT_TRUE(WithCredential(*auth, CredentialFor(kAsha)).IsCompleted());
  // The provider decides, not the player: linking Asha to her own account again gives the same
  // error as linking Ravi to it.
  for (const PlayGamesIdentity& player : {kAsha, kRavi}) {
    SCOPED_TRACE(player.displayName);
    const auto again = Link(*auth, CredentialFor(player));
    ASSERT_TRUE(again.IsFaulted());
    EXPECT_EQ(again.errorCode, static_cast<int>(AuthError::ProviderAlreadyLinked));
  }
}

TEST_F(EmbeddedFirebaseAuthTest, WithoutNetworkEveryStepFailsWithANetworkError) {
  auto auth = Start();
  ASSERT_TRUE(Anonymously(*auth).IsCompleted());
  // Taken while the network is still on and after one account was stored. Comparing the whole text
  // after the loop shows that the failed steps wrote no change.
  const std::string before = ReadText(EmbeddedFirebaseAuth::kFileName);
  SetNetwork(false);

  // The steps are lambdas so that each runs inside the loop, under its own trace, and not while
  // the table is being built.
  const struct {
    const char* what;
    std::function<TaskResult<FirebaseUser>()> step;
  } steps[] = {
      {"anonymous", [&] { return Anonymously(*auth); }},
      {"credential", [&] { return WithCredential(*auth, CredentialFor(kAsha)); }},
      {"link", [&] { return Link(*auth, CredentialFor(kAsha)); }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    const auto result = s.step();
    ASSERT_TRUE(result.IsFaulted());
    EXPECT_EQ(result.errorCode, static_cast<int>(AuthError::NetworkRequestFailed));
  }
  EXPECT_EQ(ReadText(EmbeddedFirebaseAuth::kFileName), before);
  // The signed-in account is known without the network.
  EXPECT_TRUE(auth->CurrentUser());
}

TEST_F(EmbeddedFirebaseAuthTest, TheFailureSwitchRefusesEveryStep) {
  engine::Config config;
  // The order matters: the setting is defined, then switched on, then read into AuthSettings when
  // the service is built.
  DefineAuthSettings(config);
  config.SetBool("auth_sign_in_fails", true);
  auto auth = Start(AuthSettings::FromConfig(config));
  // A braced list is evaluated from left to right, so the link runs after two refused sign-ins,
  // with nobody signed in. It still reports Failure and not NoSignedInUser, which means the switch
  // is consulted before the current user.
  const TaskResult<FirebaseUser> results[] = {Anonymously(*auth), WithCredential(*auth, CredentialFor(kAsha)),
                                              Link(*auth, CredentialFor(kAsha))};
  for (const auto& result : results) {
    ASSERT_TRUE(result.IsFaulted());
    EXPECT_EQ(result.errorCode, static_cast<int>(AuthError::Failure));
  }
  EXPECT_FALSE(auth->CurrentUser());
  // Not even an empty account file may appear, because a refused step has nothing to store.
  EXPECT_FALSE(std::filesystem::exists(File(EmbeddedFirebaseAuth::kFileName)));
}

TEST_F(EmbeddedFirebaseAuthTest, SignOutIsKeptAcrossStartsAndKeepsTheAccounts) {
  auto auth = Start();
  const std::string asha = WithCredential(*auth, CredentialFor(kAsha)).value.userId;
  auth->SignOut();
  EXPECT_FALSE(auth->CurrentUser());
  // The new service knows only what was stored, so the sign-out must have reached the file and not
  // just the object in memory.
  auth = Start();
  EXPECT_FALSE(auth->CurrentUser());
  EXPECT_EQ(WithCredential(*auth, CredentialFor(kAsha)).value.userId, asha);
}

TEST_F(EmbeddedFirebaseAuthTest, AnUnreadableAccountFileIsMovedAsideAndTheServiceStartsEmpty) {
  // Three kinds of damage: text that is not JSON, valid JSON with a number where the user id
  // should be text, and valid JSON whose top level is an array instead of an object.
  const char* const documents[] = {"{not json", R"({"current_user_id": "x", "accounts": [{"user_id": 5}]})",
                                   R"([1, 2])"};
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    WriteText(EmbeddedFirebaseAuth::kFileName, document);
    auto auth = Start();
    EXPECT_FALSE(auth->CurrentUser());
    EXPECT_FALSE(std::filesystem::exists(File(EmbeddedFirebaseAuth::kFileName)));
    EXPECT_TRUE(mLog.Contains("auth_accounts.json is unreadable"));
    EXPECT_TRUE(Anonymously(*auth).IsCompleted());
    std::filesystem::remove(File(EmbeddedFirebaseAuth::kFileName));
  }
  // Each pass moves one file aside. The first takes the plain ".corrupt" name and the third ends
  // up as ".corrupt3", so an earlier copy is not replaced by a later one.
  EXPECT_TRUE(std::filesystem::exists(File("auth_accounts.json.corrupt")));
  EXPECT_TRUE(std::filesystem::exists(File("auth_accounts.json.corrupt3")));
}

// The file is well formed and only the reference in it leads nowhere, which has to give no user
// and not one made up from the id.
TEST_F(EmbeddedFirebaseAuthTest, ACurrentIdNamingNoAccountMeansNobodyIsSignedIn) {
  WriteText(EmbeddedFirebaseAuth::kFileName, R"({"current_user_id": "gone", "accounts": []})");
  EXPECT_FALSE(Start()->CurrentUser());
}

TEST_F(EmbeddedFirebaseAuthTest, CompletionsArriveOnlyOnTheMainThreadAfterTheCall) {
  auto auth = Start();
  Arrival<FirebaseUser> arrival;
  auth->SignInAnonymouslyAsync(arrival.Callback());
  // This waits until the worker has posted the completion but does not run it, so the arrival is
  // still empty on the next line. RunPending then delivers it on the calling thread, exactly once.
  ASSERT_TRUE(WaitForPostedWork());
  EXPECT_FALSE(arrival.Arrived()) << "the completion ran on the worker";
  engine::MainThreadDispatcher::Instance().RunPending();
  ASSERT_EQ(arrival.calls, 1);
  EXPECT_EQ(arrival.thread, mMainThread);
}

TEST_F(EmbeddedFirebaseAuthTest, StepsStartedBeforeShutdownStillComplete) {
  auto auth = Start();
  Arrival<FirebaseUser> first, second;
  auth->SignInAnonymouslyAsync(first.Callback());
  auth->SignInWithCredentialAsync(CredentialFor(kAsha), second.Callback());
  // Destroying the service must let the two started steps finish. Their completions stay with the
  // dispatcher until RunPending, so both Arrivals have to outlive that call.
  auth.reset();
  engine::MainThreadDispatcher::Instance().RunPending();
  ASSERT_TRUE(first.Arrived() && second.Arrived());
  EXPECT_TRUE(second.result->IsCompleted());
  // The credential step was started second, so its user is the one the file names as current, not
  // the anonymous one.
  EXPECT_EQ(Start()->CurrentUser()->displayName, "Asha");
}

TEST(AuthErrorTest, NamesFollowTheServiceNumbering) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{0, "None"},
               {1, "Failure"},
               {4, "InvalidCredential"},
               {7, "OperationNotAllowed"},
               {10, "CredentialAlreadyInUse"},
               {15, "ProviderAlreadyLinked"},
               {19, "NetworkRequestFailed"},
               {24, "NoSignedInUser"},
               {99, "Failure"},
               {-3, "Failure"}};
  // Codes outside the known numbers, here 99 and -3, fall back to the name "Failure" and do not
  // give an empty name.
  for (const auto& c : cases) EXPECT_EQ(AuthErrorName(c.code), c.name) << c.code;
}

}  // namespace
}  // namespace services
