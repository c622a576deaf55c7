// Cloud accounts over REST against the local server: anonymous sign-up,
// Play Games sign-in and linking, the credential already in use, the
// session kept owner-only in the data folder, and ID tokens renewed before
// they expire.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "services/firebase/auth/PlayGamesAuthProvider.h"
#include "services/firebase/auth/RestFirebaseAuth.h"
#include "services/firebase/cloud/CloudTestSupport.h"

namespace {

using cloudtest::CloudTest;
using services::AuthError;
using services::FirebaseUser;
using services::PlayGamesAuthProvider;

class RestAuth : public CloudTest {
 protected:
  services::TaskResult<FirebaseUser> Anonymous(services::RestFirebaseAuth& service) {
    Arrival<FirebaseUser> done;
    service.SignInAnonymouslyAsync(done.Callback());
    Await(done);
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
  EXPECT_EQ(info.st_mode & 0777, 0600);

  service = Open();  // the next start
  ASSERT_TRUE(service->CurrentUser());
  EXPECT_EQ(service->CurrentUser()->userId, first.value.userId);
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
  EXPECT_FALSE(Open()->CurrentUser()->isAnonymous);
}

TEST_F(RestAuth, SignInAndLinkFailuresCarryTheCodesTheGameChecks) {
  // Another device's account already owns player g-3.
  {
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
  const std::string first = service->IdToken(false);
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
    const std::string token = service->IdToken(c.force);
    EXPECT_FALSE(token.empty()) << c.name;
    EXPECT_EQ(token != last, c.renewed) << c.name;
    if (c.renewed) ++refreshes;
    EXPECT_EQ(server->Refreshes(), refreshes) << c.name;
    last = token;
  }
  // The renewed token is what the next start uses.
  EXPECT_EQ(Open([&] { return now; })->IdToken(false), last);
}

TEST_F(RestAuth, NobodySignedInHasNoToken) {
  auto service = Open();
  EXPECT_EQ(service->IdToken(false), "");
  EXPECT_EQ(service->IdToken(true), "");
  EXPECT_EQ(server->Refreshes(), 0);
}

TEST_F(RestAuth, NoLogLineShowsATokenACodeOrTheKey) {
  auto service = Open();
  ASSERT_TRUE(Anonymous(*service).IsCompleted());
  service->IdToken(true);
  WithCode(*service, server->IssuePlayGamesCode("g-9", "Zoya"), true);
  for (const std::string& line : mLog.sink().Lines()) {
    EXPECT_EQ(line.find("SECRET-"), std::string::npos) << line;
    EXPECT_EQ(line.find("code-"), std::string::npos) << line;
    EXPECT_EQ(line.find(cloudtest::LocalFirebaseServer::kApiKey), std::string::npos) << line;
  }
}

}  // namespace
