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
// Requests go through engine::Http (libcurl on the desktop, the browser's
// Fetch in the web build), so the same code runs on both; all of it runs on
// the main thread, between frames, and every completion reaches the caller
// through the dispatcher, like the embedded service. Without a network the
// sign-in steps fail at once with NetworkRequestFailed. A request that gets
// no answer (or a 5xx one) is tried a bounded number of times, each with a
// timeout. One token refresh goes over the network at a time: whoever asks
// for a token meanwhile waits for that one. Whatever is still under way
// when the service closes is answered: cancelled, or with no token.
// Tokens, codes and the API key never reach the log.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/firebase/auth/CloudSession.h"
#include "services/firebase/auth/FirebaseAuth.h"
#include "services/firebase/auth/IdTokenSource.h"

namespace engine {
class Http;
struct HttpResponse;
}  // namespace engine

namespace services {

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
    engine::Http* http = nullptr;       // none: engine::Http::Shared() (not owned)
  };

  RestFirebaseAuth(Options options, const std::filesystem::path& dataFolder);
  ~RestFirebaseAuth() override;
  RestFirebaseAuth(const RestFirebaseAuth&) = delete;
  RestFirebaseAuth& operator=(const RestFirebaseAuth&) = delete;

  std::optional<FirebaseUser> CurrentUser() const override;
  void SignInAnonymouslyAsync(TaskCallback<FirebaseUser> done) override;
  void SignInWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) override;
  void LinkWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) override;
  void SignOut() override;

  void RequestIdToken(bool forceRefresh, TokenArrival done) override;

  const std::filesystem::path& File() const { return mFile; }

 private:
  using Result = TaskResult<FirebaseUser>;
  using Finished = std::function<void(Result)>;
  struct Reply;
  struct Operation;
  struct PostState;

  std::int64_t Now() const;
  std::optional<Result> RefusalBeforeWork() const;
  // Runs `work` as one sign-in step: its result goes to `done` through the
  // dispatcher, and the step is answered cancelled if the service closes first.
  void Run(TaskCallback<FirebaseUser> done, std::function<void(Finished)> work);
  void SignInAnonymously(Finished finished);
  void SignInWithCredential(const Credential& credential, Finished finished);
  void LinkWithCredential(const Credential& credential, Finished finished);
  void LinkWithToken(const Credential& credential, const FirebaseUser& current, const std::string& idToken,
                     bool renewed, Finished finished);
  // The session an identity-provider answer describes.
  CloudSession SessionFromIdpReply(const Reply& reply, const Credential& credential) const;
  // Keeps `next` once it is on the disk.
  Result Commit(CloudSession next);
  // A POST with the API key, retried while no answer comes (or a 5xx);
  // `done` runs on the main thread unless the service is gone.
  void Post(const std::string& address, const std::string& contentType, std::string body,
            std::function<void(const Reply&)> done);
  void Attempt(const std::shared_ptr<PostState>& post);
  static Reply ReplyOf(const engine::HttpResponse& response);
  static Result FailureOf(const Reply& reply);
  // Hands `done` the current token, renewed first when it is due (or
  // `forceRefresh`); the caller of RequestIdToken gets it through the dispatcher.
  void Token(bool forceRefresh, TokenArrival done);
  void Renewed(const std::string& refreshTokenSent, const Reply& reply);

  const Options mOptions;
  const std::filesystem::path mFile;
  engine::Http& mHttp;
  // Changed on the main thread only; CurrentUser() may read it from any.
  mutable std::mutex mMutex;
  std::optional<CloudSession> mSession;
  // The refresh under way, and who waits for its token.
  bool mRefreshing = false;
  std::vector<TokenArrival> mTokenWaiters;
  std::set<std::shared_ptr<Operation>> mOperations;  // sign-in steps under way
  // Every callback of a request checks it: false once the service is gone.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace services
