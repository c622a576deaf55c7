/*
 * Runs sign-in, linking and sign-out against an account store held in memory and saved to a file.
 * Each asynchronous step is queued on the worker, first checks for a refusal, redeems the
 * credential if it has one, then edits a copy of the store under the mutex. Commit saves that copy
 * and only then makes it the live store, so a failed step leaves the accounts as they were. The
 * result travels back to the main thread.
 */
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "services/RandomIdentifier.h"
#include "services/firebase/app/Sha256.h"
#include "services/firebase/auth/PlayGamesAuthProvider.h"

namespace services {
namespace {

TaskResult<FirebaseUser> Fail(AuthError error, std::string reason) {
  return TaskResult<FirebaseUser>::Failure(static_cast<int>(error), std::move(reason));
}

bool HasProvider(const FirebaseUser& user, const std::string& providerId) {
  for (const UserProviderInfo& info : user.providerData)
    if (info.providerId == providerId) return true;
  return false;
}

UserProviderInfo PlayGamesInfo(const PlayGamesIdentity& identity) {
  return {PlayGamesAuthProvider::kProviderId, identity.playerId, identity.displayName, identity.avatarUrl};
}

}  // namespace

std::string EmbeddedFirebaseAuth::AccountIdFor(const std::string& providerId, const std::string& uid) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // The subtraction drops the terminating zero of the literal, leaving 62 usable characters.
  static constexpr std::size_t kAlphabetSize = sizeof(kAlphabet) - 1;
  // The separator cannot occur in a provider id, so no two identities share an input.
  const Sha256::Digest digest = Sha256::Of("trivora account\n" + providerId + "\n" + uid);
  std::string id;
  // One digest byte gives one character, so 28 of the 32 SHA-256 bytes are used. A byte of 200
  // gives 200 % 62 = 14, the letter O. Changing the alphabet, the hashed text or the length would
  // give known players different ids.
  for (std::size_t i = 0; i < kUserIdLength; ++i) id.push_back(kAlphabet[digest[i] % kAlphabetSize]);
  return id;
}

EmbeddedFirebaseAuth::EmbeddedFirebaseAuth(AuthSettings settings, const std::filesystem::path& dataFolder,
                                           PlayGamesCodeExchange& playGames)
    : mSettings(settings),
      mFile(dataFolder / kFileName),
      mPlayGames(playGames),
      mStore(AuthAccountStore::Load(mFile)) {}

// Stopped before any member is destroyed, because queued steps use the store, the mutex and the
// code exchange through `this`.
EmbeddedFirebaseAuth::~EmbeddedFirebaseAuth() { mWorker.Stop(); }

std::optional<FirebaseUser> EmbeddedFirebaseAuth::CurrentUser() const {
  std::lock_guard lock(mMutex);
  // A copy leaves the lock, so the caller holds nothing that points into a store the worker may
  // replace.
  return mStore.CurrentCopy();
}

void EmbeddedFirebaseAuth::SignInAnonymouslyAsync(TaskCallback<FirebaseUser> done) {
  mWorker.Post(
      [this, done = std::move(done)]() mutable { CompleteOnMainThread(std::move(done), SignInAnonymously()); });
}

void EmbeddedFirebaseAuth::SignInWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) {
  // The credential is captured by value: the caller's reference may be gone by the time the worker
  // runs the step.
  mWorker.Post([this, credential, done = std::move(done)]() mutable {
    CompleteOnMainThread(std::move(done), SignInWithCredential(credential));
  });
}

void EmbeddedFirebaseAuth::LinkWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) {
  mWorker.Post([this, credential, done = std::move(done)]() mutable {
    CompleteOnMainThread(std::move(done), LinkWithCredential(credential));
  });
}

// Runs on the calling thread, not on the worker, and waits for the mutex, which a step holds while
// it saves.
void EmbeddedFirebaseAuth::SignOut() {
  std::lock_guard lock(mMutex);
  AuthAccountStore next = mStore;
  next.SetCurrent("");
  if (next.Save(mFile)) {
    mStore = std::move(next);
    engine::Log::Info("FirebaseAuth: signed out");
  } else {
    // Signed out for this run; the next start finds the account again.
    mStore = std::move(next);
    engine::Log::Error("FirebaseAuth: signed out, but could not record it in " + mFile.filename().string());
  }
}

// Called at the start of each step, before a one-time code could be spent. The network is tested
// first, so with no network and the switch on the result is NetworkRequestFailed.
std::optional<TaskResult<FirebaseUser>> EmbeddedFirebaseAuth::RefusalBeforeWork() const {
  if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable)
    return Fail(AuthError::NetworkRequestFailed,
                "A network error (such as timeout, interrupted connection or unreachable host) has occurred.");
  if (mSettings.signInFails) return Fail(AuthError::Failure, "An internal error has occurred.");
  return std::nullopt;
}

TaskResult<FirebaseUser> EmbeddedFirebaseAuth::SignInAnonymously() {
  if (auto refusal = RefusalBeforeWork()) return *refusal;
  std::lock_guard lock(mMutex);
  // Returning the current anonymous account keeps repeated calls from creating a new account each
  // time.
  if (const auto current = mStore.CurrentCopy(); current && current->isAnonymous) return Result::Success(*current);
  AuthAccountStore next = mStore;
  FirebaseUser account;
  account.userId = MakeRandomIdentifier(kUserIdLength);
  account.isAnonymous = true;
  next.Add(account);
  next.SetCurrent(account.userId);
  return Commit(std::move(next), account.userId);
}

// The provider and form are checked before redeeming, because redeeming uses up a one-time code.
// Callers do not hold mMutex here, so CurrentUser need not wait for the exchange.
std::variant<PlayGamesIdentity, TaskResult<FirebaseUser>> EmbeddedFirebaseAuth::Resolve(const Credential& credential) {
  if (!credential.IsValid())
    return Fail(AuthError::InvalidCredential, "The supplied auth credential is malformed or has expired.");
  if (credential.provider != PlayGamesAuthProvider::kProviderId)
    return Fail(AuthError::OperationNotAllowed, "The given sign-in provider is disabled for this project.");
  std::optional<PlayGamesIdentity> identity = mPlayGames.RedeemServerAuthCode(credential.secret);
  if (!identity) return Fail(AuthError::InvalidCredential, "The supplied auth credential is malformed or has expired.");
  return std::move(*identity);
}

TaskResult<FirebaseUser> EmbeddedFirebaseAuth::SignInWithCredential(const Credential& credential) {
  if (auto refusal = RefusalBeforeWork()) return *refusal;
  auto resolved = Resolve(credential);
  if (auto* failure = std::get_if<Result>(&resolved)) return *failure;
  const PlayGamesIdentity& identity = std::get<PlayGamesIdentity>(resolved);

  std::lock_guard lock(mMutex);
  AuthAccountStore next = mStore;
  // `owner` points into the copy `next`, so the edits below reach the live store only through
  // Commit.
  FirebaseUser* owner = next.FindByProvider(PlayGamesAuthProvider::kProviderId, identity.playerId);
  if (!owner) {
    FirebaseUser account;
    // The identity's own account id, which every installation derives alike.
    account.userId = AccountIdFor(PlayGamesAuthProvider::kProviderId, identity.playerId);
    // If another account already has the derived id, a random one is used so that ids stay unique
    // in the store.
    if (next.FindById(account.userId)) account.userId = MakeRandomIdentifier(kUserIdLength);
    account.displayName = identity.displayName;
    account.photoUrl = identity.avatarUrl;
    account.providerData.push_back(PlayGamesInfo(identity));
    owner = &next.Add(std::move(account));
  } else {
    // The provider's profile is refreshed at every sign-in, as the cloud does.
    for (UserProviderInfo& info : owner->providerData)
      if (info.providerId == PlayGamesAuthProvider::kProviderId) info = PlayGamesInfo(identity);
  }
  // Copied out, since `owner` points into `next`, which is moved away two lines below.
  const std::string userId = owner->userId;
  next.SetCurrent(userId);
  return Commit(std::move(next), userId);
}

TaskResult<FirebaseUser> EmbeddedFirebaseAuth::LinkWithCredential(const Credential& credential) {
  if (auto refusal = RefusalBeforeWork()) return *refusal;
  {
    // Checked early so that nobody being signed in does not cost the one-time code. The lock is
    // released before redeeming, and SignOut may run in that gap, so the account is looked up
    // again afterwards.
    std::lock_guard lock(mMutex);
    if (!mStore.CurrentCopy()) return Fail(AuthError::NoSignedInUser, "There is no signed-in user to link to.");
  }
  auto resolved = Resolve(credential);
  if (auto* failure = std::get_if<Result>(&resolved)) return *failure;
  const PlayGamesIdentity& identity = std::get<PlayGamesIdentity>(resolved);

  std::lock_guard lock(mMutex);
  AuthAccountStore next = mStore;
  FirebaseUser* current = next.Current();
  if (!current) return Fail(AuthError::NoSignedInUser, "There is no signed-in user to link to.");
  const FirebaseUser* owner = next.FindByProvider(PlayGamesAuthProvider::kProviderId, identity.playerId);
  // Another owner is reported before an existing link. If the signed-in account already owns this
  // player, the ids match and the next check answers ProviderAlreadyLinked instead.
  if (owner && owner->userId != current->userId)
    return Fail(AuthError::CredentialAlreadyInUse,
                "This credential is already associated with a different user account.");
  if (HasProvider(*current, PlayGamesAuthProvider::kProviderId))
    return Fail(AuthError::ProviderAlreadyLinked, "User has already been linked to the given provider.");
  current->providerData.push_back(PlayGamesInfo(identity));
  current->isAnonymous = false;
  // The provider's profile only fills blanks; a name or photo the account already has is kept.
  if (current->displayName.empty()) current->displayName = identity.displayName;
  if (current->photoUrl.empty()) current->photoUrl = identity.avatarUrl;
  const std::string userId = current->userId;
  return Commit(std::move(next), userId);
}

// Saving comes before the assignment, so a failed save returns with mStore unchanged.
// `reportedUserId` must name an account in `next`, because the lookup below is dereferenced
// without a test.
TaskResult<FirebaseUser> EmbeddedFirebaseAuth::Commit(AuthAccountStore next, const std::string& reportedUserId) {
  if (!next.Save(mFile)) return Fail(AuthError::Failure, "The account could not be stored on this device.");
  mStore = std::move(next);
  return Result::Success(*mStore.FindById(reportedUserId));
}

}  // namespace services
