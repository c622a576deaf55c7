#pragma once
// Cloud accounts on Firebase Authentication, over its REST interface:
//   anonymous sign-up    POST {auth_url}/accounts:signUp?key=KEY
//   Play Games sign-in   POST {auth_url}/accounts:signInWithIdp?key=KEY with the server
//                        authorization code and provider "playgames.google.com"
//   linking              the same with the signed-in account's ID token
//   token refresh        POST {token_url}/token?key=KEY (grant_type=refresh_token)
// The signed-in account and its tokens stay in the data folder
// (CloudSession, owner-only, replaced atomically), so the next start finds
// the account without the network. ID tokens are refreshed shortly before
// they expire, and once more when a service reports one refused.
//
// The three sign-in steps run on a worker thread and complete on the main
// thread, like the embedded service; without a network they fail at once
// with NetworkRequestFailed. Tokens, codes and the API key never reach the
// log.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "services/ServiceWorker.h"
#include "services/firebase/auth/CloudSession.h"
#include "services/firebase/auth/FirebaseAuth.h"
#include "services/firebase/auth/IdTokenSource.h"

namespace services {

struct RestResponse;

class RestFirebaseAuth : public FirebaseAuth, public IdTokenSource {
 public:
  struct Options {
    std::string apiKey;
    std::string authUrl;    // "https://identitytoolkit.googleapis.com/v1"
    std::string tokenUrl;   // "https://securetoken.googleapis.com/v1"
    std::string projectId;  // for the log only
    int timeoutSeconds = 10;
    int attempts = 3;                   // tries of a request that got no answer or a 5xx
    double retryDelaySeconds = 0.5;     // before the second try; doubled for each further one
    int refreshMarginSeconds = 300;     // a token this close to its expiry is renewed first
    std::function<std::int64_t()> now;  // seconds since 1970 (UTC); the system clock when empty
  };

  RestFirebaseAuth(Options options, const std::filesystem::path& dataFolder);
  ~RestFirebaseAuth() override;

  std::optional<FirebaseUser> CurrentUser() const override;
  void SignInAnonymouslyAsync(TaskCallback<FirebaseUser> done) override;
  void SignInWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) override;
  void LinkWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) override;
  void SignOut() override;

  // Blocks while a token is refreshed over the network: the service's own
  // worker thread (and tests) only.
  std::string IdToken(bool forceRefresh);
  void RequestIdToken(bool forceRefresh, TokenArrival done) override;

  const std::filesystem::path& File() const { return mFile; }

 private:
  using Result = TaskResult<FirebaseUser>;
  struct Reply;

  std::int64_t Now() const;
  std::optional<Result> RefusalBeforeWork() const;
  Result SignInAnonymously();
  Result SignInWithCredential(const Credential& credential);
  Result LinkWithCredential(const Credential& credential);
  // The session an identity-provider answer describes.
  CloudSession SessionFromIdpReply(const Reply& reply, const Credential& credential) const;
  // Keeps `next` once it is on the disk.
  Result Commit(CloudSession next);
  // A JSON POST, retried while no answer comes (or a 5xx).
  Reply Post(const std::string& address, const std::string& contentType, const std::string& body) const;
  static Result FailureOf(const Reply& reply);

  const Options mOptions;
  const std::filesystem::path mFile;
  mutable std::mutex mMutex;  // mSession: read on any thread, changed on workers
  std::optional<CloudSession> mSession;
  std::mutex mRefreshMutex;  // one token refresh at a time
  ServiceWorker mWorker;     // last: stops first, while the session still exists
};

}  // namespace services
