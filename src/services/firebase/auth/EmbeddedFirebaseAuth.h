#pragma once
// Cloud authentication on this machine: the accounts live on the device, in
// "auth_accounts.json" in the data folder (AuthAccountStore), rewritten
// atomically after every change, so the signed-in account survives a
// restart as it does with the cloud service. A Play Games credential is
// checked by redeeming its server authorization code with the Play Games
// backend (PlayGamesCodeExchange): each Play Games player owns at most one
// account, found again at every sign-in with that player's codes. The cloud
// service gives one credential identity the same account wherever it signs
// in; so that installations sharing a leaderboard agree, the account made at
// an identity's first sign-in takes an id derived from the identity
// (AccountIdFor) rather than a random one. (An anonymous account that links
// the identity keeps its own id, as in the cloud; another installation only
// learns of that account through the cloud service itself.)
//
// Like the cloud service, the three sign-in steps need the network
// (engine::Application::InternetReachability, read when the step runs): with
// none they fail with NetworkRequestFailed. The work runs on a worker thread;
// completions arrive on the main thread. The destructor finishes the steps
// already started (their completions are still posted).

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "services/PlayGamesCodeExchange.h"
#include "services/ServiceWorker.h"
#include "services/firebase/auth/AuthAccountStore.h"
#include "services/firebase/auth/AuthSettings.h"
#include "services/firebase/auth/FirebaseAuth.h"

namespace services {

class EmbeddedFirebaseAuth : public FirebaseAuth {
 public:
  static constexpr const char* kFileName = "auth_accounts.json";
  static constexpr std::size_t kUserIdLength = 28;

  // `playGames` must outlive this object.
  EmbeddedFirebaseAuth(AuthSettings settings, const std::filesystem::path& dataFolder,
                       PlayGamesCodeExchange& playGames);
  ~EmbeddedFirebaseAuth() override;

  std::optional<FirebaseUser> CurrentUser() const override;
  void SignInAnonymouslyAsync(TaskCallback<FirebaseUser> done) override;
  void SignInWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) override;
  void LinkWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) override;
  void SignOut() override;

  const std::filesystem::path& File() const { return mFile; }

  // The id of the account made for identity `uid` of `providerId` at its
  // first sign-in with a credential: kUserIdLength letters and digits, the
  // same on every installation.
  static std::string AccountIdFor(const std::string& providerId, const std::string& uid);

 private:
  using Result = TaskResult<FirebaseUser>;
  // The outcome of a step, or why the step cannot run (network, switch).
  std::optional<Result> RefusalBeforeWork() const;
  Result SignInAnonymously();
  Result SignInWithCredential(const Credential& credential);
  Result LinkWithCredential(const Credential& credential);
  // The player behind a credential, or the failure to report.
  std::variant<PlayGamesIdentity, Result> Resolve(const Credential& credential);
  // Keeps `next` once it is on the disk; the account to report, or a
  // failure. Caller holds mMutex.
  Result Commit(AuthAccountStore next, const std::string& reportedUserId);

  const AuthSettings mSettings;
  const std::filesystem::path mFile;
  PlayGamesCodeExchange& mPlayGames;
  mutable std::mutex mMutex;  // the store: read on the main thread, changed on the worker
  AuthAccountStore mStore;
  ServiceWorker mWorker;  // last: stops first, while the store still exists
};

}  // namespace services
