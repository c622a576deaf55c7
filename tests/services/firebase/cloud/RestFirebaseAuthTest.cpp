// Cloud accounts over REST against the local server: anonymous sign-up,
// Play Games sign-in and linking, the credential already in use, the
// session kept owner-only in the data folder, and ID tokens renewed before
// they expire: one refresh at a time, shared by everyone who asks
// meanwhile; requests without an answer tried again; nothing left
// unanswered when the service closes or the player signs out meanwhile.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/Http.h"
#include "engine/MainThreadDispatcher.h"
#include "services/firebase/auth/PlayGamesAuthProvider.h"
#include "services/firebase/auth/RestFirebaseAuth.h"
#include "services/firebase/cloud/CloudTestSupport.h"

namespace {

using cloudtest::CloudTest;
using services::AuthError;
using services::FirebaseUser;
using services::PlayGamesAuthProvider;

// Turns the service's callbacks into plain return values, so a test reads as a list of steps. The
// services share one server and one data folder, which is how a later service finds an earlier
// one's session.
class RestAuth : public CloudTest {
 protected:
  services::TaskResult<FirebaseUser> Anonymous(services::RestFirebaseAuth& service) {
    Arrival<FirebaseUser> done;
    service.SignInAnonymouslyAsync(done.Callback());
    Await(done);
    // If no answer has arrived by the end of the wait, the result reads as cancelled, so the test
    // fails on its own check instead of reading an empty optional.
    return done.result.value_or(services::TaskResult<FirebaseUser>::Cancelled());
  }
  services::TaskResult<FirebaseUser> WithCode(services::RestFirebaseAuth& service, const std::string& code, bool link) {
    Arrival<FirebaseUser> done;
    const services::Credential credential = PlayGamesAuthProvider::GetCredential(code);
    if (link)
      service.LinkWithCredentialAsync(credential, done.Callback());
    else
      service.SignInWithCredentialAsync(credential, done.Callback());
    Await(done);
    return done.result.value_or(services::TaskResult<FirebaseUser>::Cancelled());
  }
  // The token the service hands a service that asks for one (main thread, later).
  std::string Token(services::RestFirebaseAuth& service, bool forceRefresh) {
    services::testing::ValueArrival<std::string> arrival;
    service.RequestIdToken(forceRefresh, arrival.Callback());
    Await(arrival);
    // An empty token is a real answer, meaning that nobody is signed in, so a missing answer needs
    // a text that cannot be mistaken for it.
    return arrival.value.value_or("(no token arrived)");
  }
  // Each call makes another service on the same folder, so opening again plays the next start of
  // the game. Passing a clock lets a test move time without waiting.
  std::unique_ptr<services::RestFirebaseAuth> Open(std::function<std::int64_t()> now = {}) {
    auto options = cloudtest::AuthOptions(*server);
    options.now = std::move(now);
    return std::make_unique<services::RestFirebaseAuth>(options, mFolder);
  }
};

TEST_F(RestAuth, AnAnonymousAccountIsKeptOwnerOnlyAndFoundAgainAtTheNextStart) {
  auto service = Open();
  const auto first = Anonymous(*service);
  ASSERT_TRUE(first.IsCompleted()) << first.error;
  EXPECT_TRUE(first.value.isAnonymous);
  EXPECT_EQ(first.value.userId.size(), 28u);
  struct stat info {};
  ASSERT_EQ(::stat(File(services::CloudSession::kFileName).c_str(), &info), 0);
  // Read and write for the owner and nothing for anyone else, since the session file lets its
  // reader act as the account.
  EXPECT_EQ(info.st_mode & 0777, 0600);

  service = Open();  // the next start
  ASSERT_TRUE(service->CurrentUser());
  EXPECT_EQ(service->CurrentUser()->userId, first.value.userId);
  // Signing in anonymously again must return the stored account. The single sign-up counted below
  // shows that the server was not asked for a second one.
  EXPECT_EQ(Anonymous(*service).value.userId, first.value.userId);
  EXPECT_EQ(server->SignUps(), 1);
}

TEST_F(RestAuth, PlayGamesSignInFindsThePlayersAccountEveryTime) {
  auto service = Open();
  const auto first = WithCode(*service, server->IssuePlayGamesCode("g-1", "Asha"), false);
  ASSERT_TRUE(first.IsCompleted()) << first.error;
  EXPECT_FALSE(first.value.isAnonymous);
  EXPECT_EQ(first.value.displayName, "Asha");
  ASSERT_EQ(first.value.providerData.size(), 1u);
  EXPECT_EQ(first.value.providerData[0].providerId, "playgames.google.com");
  EXPECT_EQ(first.value.providerData[0].uid, "g-1");
  service->SignOut();
  EXPECT_FALSE(service->CurrentUser());
  // A code works once, so a second sign-in needs a new one. The uid is the same because the server
  // looks the account up by player.
  const auto again = WithCode(*service, server->IssuePlayGamesCode("g-1", "Asha"), false);
  EXPECT_EQ(again.value.userId, first.value.userId);
}

TEST_F(RestAuth, LinkingKeepsTheAnonymousUserIdAndEndsItsAnonymity) {
  auto service = Open();
  const auto anonymous = Anonymous(*service);
  const auto linked = WithCode(*service, server->IssuePlayGamesCode("g-2", "Ravi"), true);
  ASSERT_TRUE(linked.IsCompleted()) << linked.error;
  EXPECT_EQ(linked.value.userId, anonymous.value.userId);
  EXPECT_FALSE(linked.value.isAnonymous);
  EXPECT_EQ(server->UidOfAccountWithPlayer("g-2"), anonymous.value.userId);
  // A newly opened service knows the account only from the session file, so this shows that the
  // link was saved and not just held in memory.
  EXPECT_FALSE(Open()->CurrentUser()->isAnonymous);
}

TEST_F(RestAuth, SignInAndLinkFailuresCarryTheCodesTheGameChecks) {
  // Another device's account already owns player g-3.
  {
    // A folder of its own gives this service a separate session, as on a second device, so the
    // account under test does not see it.
    std::filesystem::create_directories(mFolder / "other");
    auto other = std::make_unique<services::RestFirebaseAuth>(cloudtest::AuthOptions(*server), mFolder / "other");
    ASSERT_TRUE(WithCode(*other, server->IssuePlayGamesCode("g-3", "Meera"), false).IsCompleted());
  }
  auto service = Open();
  ASSERT_TRUE(Anonymous(*service).IsCompleted());
  const struct {
    const char* name;
    std::string code;
    bool link;
    AuthError expected;
  } cases[] = {
      {"linking a player another account owns", server->IssuePlayGamesCode("g-3", "Meera"), true,
       AuthError::CredentialAlreadyInUse},
      {"a code never issued", "code-unknown", false, AuthError::InvalidCredential},
      {"an empty code", "", true, AuthError::InvalidCredential},
  };
  for (const auto& c : cases) {
    const auto result = WithCode(*service, c.code, c.link);
    ASSERT_TRUE(result.IsFaulted()) << c.name;
    EXPECT_EQ(result.errorCode, static_cast<int>(c.expected)) << c.name << ": " << result.error;
  }
  EXPECT_TRUE(service->CurrentUser()->isAnonymous);  // a failed link leaves the account as it was
}

// The two causes are tried in turn: first the network is reported off while the server runs, then
// it is back on with the server stopped. The game sees the same error code for both.
TEST_F(RestAuth, NoNetworkOrNoServerFailsWithNetworkRequestFailed) {
  auto service = Open();
  SetNetwork(false);
  EXPECT_EQ(Anonymous(*service).errorCode, static_cast<int>(AuthError::NetworkRequestFailed));
  SetNetwork(true);
  server->Stop();
  EXPECT_EQ(Anonymous(*service).errorCode, static_cast<int>(AuthError::NetworkRequestFailed));
  EXPECT_TRUE(mLog.Contains("FirebaseAuth: the account service cannot be reached"));
}

TEST_F(RestAuth, TokensAreRenewedShortlyBeforeTheyExpireAndWhenRefused) {
  std::int64_t now = 1'700'000'000;
  auto service = Open([&] { return now; });
  ASSERT_TRUE(Anonymous(*service).IsCompleted());
  const std::string first = Token(*service, false);
  // The advances add up against a lifetime of 3600 seconds. After 2990 there are 610 left and the
  // token is kept; after 370 more, 240 are left and it is renewed. The last case forces a renewal
  // although that token is new.
  const struct {
    const char* name;
    std::int64_t advanceSeconds;
    bool force;
    bool renewed;
  } cases[] = {
      {"fresh token", 0, false, false},
      {"ten minutes before expiry", 2990, false, false},
      {"four minutes before expiry", 370, false, true},
      {"refused by a service", 0, true, true},
  };
  std::string last = first;
  int refreshes = 0;
  for (const auto& c : cases) {
    now += c.advanceSeconds;
    const std::string token = Token(*service, c.force);
    EXPECT_FALSE(token.empty()) << c.name;
    EXPECT_EQ(token != last, c.renewed) << c.name;
    if (c.renewed) ++refreshes;
    EXPECT_EQ(server->Refreshes(), refreshes) << c.name;
    last = token;
  }
  // The renewed token is what the next start uses.
  EXPECT_EQ(Token(*Open([&] { return now; }), false), last);
}

TEST_F(RestAuth, NobodySignedInHasNoToken) {
  auto service = Open();
  EXPECT_EQ(Token(*service, false), "");
  EXPECT_EQ(Token(*service, true), "");
  EXPECT_EQ(server->Refreshes(), 0);
}

TEST_F(RestAuth, NoLogLineShowsATokenACodeOrTheKey) {
  auto service = Open();
  ASSERT_TRUE(Anonymous(*service).IsCompleted());
  // The forced refresh and the link after it make the service handle a second ID token and a
  // sign-in code, so the search below covers those paths as well as the sign-up.
  Token(*service, true);
  WithCode(*service, server->IssuePlayGamesCode("g-9", "Zoya"), true);
  for (const std::string& line : mLog.sink().Lines()) {
    EXPECT_EQ(line.find("SECRET-"), std::string::npos) << line;
    EXPECT_EQ(line.find("code-"), std::string::npos) << line;
    EXPECT_EQ(line.find(cloudtest::LocalFirebaseServer::kApiKey), std::string::npos) << line;
  }
}

TEST_F(RestAuth, EveryoneAskingDuringARefreshGetsItsTokenFromThatOneRefresh) {
  std::int64_t now = 1'700'000'000;
  auto service = Open([&] { return now; });
  ASSERT_TRUE(Anonymous(*service).IsCompleted());
  const std::string first = Token(*service, false);
  // 200 seconds of the 3600 are left, so even the requests that do not force a refresh need one.
  now += 3400;  // inside the renewal margin
  services::testing::ValueArrival<std::string> asked[4];
  const bool forced[4] = {false, false, true, false};
  // The four requests are made one after another without waiting, so the later ones arrive while
  // the first one's refresh is under way. The forced one has to join it too.
  for (int i = 0; i < 4; ++i) service->RequestIdToken(forced[i], asked[i].Callback());
  for (auto& arrival : asked) Await(arrival);
  EXPECT_EQ(server->Refreshes(), 1);
  for (const auto& arrival : asked) {
    ASSERT_TRUE(arrival.value);
    EXPECT_NE(*arrival.value, first);
    // Comparing with the first answer shows that all four got the same token. The checks below add
    // that each was called once, on the main thread.
    EXPECT_EQ(*arrival.value, *asked[0].value);
    EXPECT_EQ(arrival.calls, 1);
    EXPECT_EQ(arrival.thread, mMainThread);
  }
  EXPECT_FALSE(asked[0].value->empty());
  // The renewed token is fresh: the next one asked needs no refresh.
  EXPECT_EQ(Token(*service, false), *asked[0].value);
  EXPECT_EQ(server->Refreshes(), 1);
}

TEST_F(RestAuth, AnAccountServiceThatFailsForAWhileIsAskedAgainABoundedNumberOfTimes) {
  // The two cases lie on either side of a limit of three tries: two failures leave one try to
  // succeed, while three use them all up.
  const struct {
    const char* name;
    int failures;
    bool signedIn;
  } cases[] = {
      {"fails twice, answers the third try", 2, true},
      {"fails on every try", 3, false},
  };
  for (const auto& c : cases) {
    // Without this the second case would find the account that the first one saved and would never
    // ask the server.
    std::filesystem::remove(File(services::CloudSession::kFileName));
    server->switches().accountFailures = c.failures;
    const int signUpsBefore = server->SignUps();
    auto service = Open();
    const auto result = Anonymous(*service);
    EXPECT_EQ(result.IsCompleted(), c.signedIn) << c.name << ": " << result.error;
    EXPECT_EQ(server->SignUps() - signUpsBefore, c.signedIn ? 1 : 0) << c.name;
    EXPECT_EQ(server->switches().accountFailures, 0) << c.name << ": every try reached the server";
    if (!c.signedIn) {
      // The server did answer, if only with errors, so this is a general failure and not the one
      // for an unreachable network.
      EXPECT_EQ(result.errorCode, static_cast<int>(AuthError::Failure)) << c.name;
      EXPECT_FALSE(service->CurrentUser()) << c.name;
    }
  }
}

TEST_F(RestAuth, ClosingTheServiceAnswersTheSignInAndTheTokenUnderWay) {
  std::int64_t now = 1'700'000'000;
  {
    // The first service only leaves a stored session behind. The next one starts from it with the
    // clock moved on, so its token is already out of date.
    auto service = Open([&] { return now; });
    ASSERT_TRUE(Anonymous(*service).IsCompleted());
  }
  now += 3600;  // the token has expired: asking for one goes over the network
  auto service = Open([&] { return now; });
  services::testing::ValueArrival<std::string> token;
  service->RequestIdToken(false, token.Callback());
  Arrival<FirebaseUser> signedIn;
  service->SignInWithCredentialAsync(PlayGamesAuthProvider::GetCredential(server->IssuePlayGamesCode("g-5", "Dev")),
                                     signedIn.Callback());
  // Closed while both requests are still unanswered. Each callback must still be called once, with
  // an empty token and a cancelled sign-in.
  service.reset();
  Await(token);
  Await(signedIn);
  EXPECT_EQ(token.value, "");
  ASSERT_TRUE(signedIn.result);
  EXPECT_TRUE(signedIn.result->IsCanceled());
  // Answers that come in afterwards change nothing.
  ASSERT_TRUE(engine::Http::Shared().WaitUntilIdle(services::testing::kWait));
  engine::MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(token.calls, 1);
  EXPECT_EQ(signedIn.calls, 1);
  // The server may well have completed the sign-in, but a cancelled one must not replace the saved
  // session, so the next start still finds the anonymous account.
  EXPECT_EQ(Open()->CurrentUser()->isAnonymous, true);
}

TEST_F(RestAuth, SigningOutDuringARefreshKeepsTheAccountSignedOut) {
  std::int64_t now = 1'700'000'000;
  auto service = Open([&] { return now; });
  ASSERT_TRUE(Anonymous(*service).IsCompleted());
  now += 3600;
  services::testing::ValueArrival<std::string> token;
  service->RequestIdToken(false, token.Callback());
  // Signing out while the refresh is under way must answer the waiting request with an empty
  // token, and the refresh must not bring the user or the session file back.
  service->SignOut();
  Await(token);
  EXPECT_EQ(token.value, "");
  EXPECT_FALSE(service->CurrentUser());
  EXPECT_FALSE(std::filesystem::exists(File(services::CloudSession::kFileName)));
}

}  // namespace
