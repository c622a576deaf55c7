/*
 * Signs players in to cloud accounts over HTTP and keeps the session in memory and in a file. Run
 * registers a step, which makes its local checks, posts a request and turns the answer into a new
 * CloudSession; Commit stores that before the caller hears of success. Post and Attempt handle
 * retries, while ReplyOf and FailureOf reduce the answers to error codes. Token hands out the ID
 * token or renews it, with simultaneous requests sharing one renewal. The lists of steps and
 * waiters are used without a lock, so calls and HTTP answers must share one thread.
 */
#include "services/firebase/auth/RestFirebaseAuth.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/WallClock.h"
#include "services/firebase/auth/PlayGamesAuthProvider.h"
#include "services/firebase/rest/MainThreadDelay.h"
#include "services/firebase/rest/RestClient.h"

namespace services {
namespace {

constexpr const char* kRequestUri = "http://localhost";  // required by signInWithIdp; unused for Play Games

// Paths are appended with their own leading slash, so both "v1/" and "v1//" must become "v1" to
// avoid a doubled slash.
std::string WithoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// Reads a lifetime sent either as a number or as text: 3600 and "3600" both give 3600. Text that
// is not a number or is out of range, a null and a fraction give 0, which makes the token count as
// expired at once.
std::int64_t SecondsOf(const nlohmann::json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_string()) {
    try {
      return std::stoll(value.get<std::string>());
    } catch (const std::exception&) {
      return 0;
    }
  }
  return 0;
}

// What the service's error message says before any detail: "TOKEN_EXPIRED",
// "FEDERATED_USER_ID_ALREADY_LINKED", ...
std::string ErrorWord(const std::string& message) {
  // Cuts at the first space or colon, so "INVALID_IDP_RESPONSE : details" gives
  // "INVALID_IDP_RESPONSE". With neither present, find_first_of returns npos and substr keeps the
  // whole message.
  const std::size_t end = message.find_first_of(" :");
  return message.substr(0, end);
}

// Several service words share one code because the game reacts to the code. A word not listed
// becomes Failure, and ReasonFor then keeps it visible in the text.
AuthError ErrorFor(const std::string& word) {
  if (word == "FEDERATED_USER_ID_ALREADY_LINKED" || word == "CREDENTIAL_ALREADY_IN_USE" || word == "EMAIL_EXISTS")
    return AuthError::CredentialAlreadyInUse;
  if (word == "INVALID_IDP_RESPONSE" || word == "INVALID_CREDENTIAL" || word == "INVALID_PENDING_TOKEN")
    return AuthError::InvalidCredential;
  if (word == "OPERATION_NOT_ALLOWED" || word == "ADMIN_ONLY_OPERATION") return AuthError::OperationNotAllowed;
  if (word == "PROVIDER_ALREADY_LINKED") return AuthError::ProviderAlreadyLinked;
  return AuthError::Failure;
}

// `word` matters only in the default case, so callers with a specific error pass an empty one.
// Failure with "HTTP_404" ends in "[ HTTP_404 ]".
std::string ReasonFor(AuthError error, const std::string& word) {
  switch (error) {
    case AuthError::CredentialAlreadyInUse:
      return "This credential is already associated with a different user account.";
    case AuthError::InvalidCredential:
      return "The supplied auth credential is malformed or has expired.";
    case AuthError::OperationNotAllowed:
      return "The given sign-in provider is disabled for this project.";
    case AuthError::ProviderAlreadyLinked:
      return "User has already been linked to the given provider.";
    case AuthError::NetworkRequestFailed:
      return "A network error (such as timeout, interrupted connection or unreachable host) has occurred.";
    default:
      return word.empty() ? "An internal error has occurred." : "An internal error has occurred. [ " + word + " ]";
  }
}

// Words that blame the account's ID token rather than the credential, so that asking again with a
// renewed token can help.
bool IsStaleToken(const std::string& word) {
  return word == "INVALID_ID_TOKEN" || word == "TOKEN_EXPIRED" || word == "CREDENTIAL_TOO_OLD_LOGIN_AGAIN";
}

}  // namespace

// An HTTP answer reduced to what the steps need. A success status alone is not enough for ok(),
// since a 200 answer can still name an error; errorWord must be empty too.
struct RestFirebaseAuth::Reply {
  bool reached = false;
  long status = 0;
  nlohmann::json body;    // the parsed answer (an object), or null
  std::string errorWord;  // the service's error, when it refused
  std::string transport;  // why no answer came
  bool ok() const { return reached && status >= 200 && status < 300 && errorWord.empty(); }
};

// One sign-in step under way: its caller, answered once.
struct RestFirebaseAuth::Operation {
  TaskCallback<FirebaseUser> done;
};

// One POST on its way: retried with the same body.
struct RestFirebaseAuth::PostState {
  engine::HttpRequest request;
  std::function<void(const Reply&)> done;
  int attempt = 1;
  double delay = 0;  // before the next try, seconds
};

RestFirebaseAuth::RestFirebaseAuth(Options options, const std::filesystem::path& dataFolder)
    : mOptions(std::move(options)),
      mFile(dataFolder / CloudSession::kFileName),
      mHttp(mOptions.http ? *mOptions.http : engine::Http::Shared()),
      mSession(CloudSession::Load(mFile)) {
  engine::Log::Info("FirebaseAuth: cloud accounts of project \"" + mOptions.projectId + "\" at " +
                    engine::Http::AddressForLog(mOptions.authUrl));
}

// The alive flag is cleared first: an HTTP answer that arrives later sees it through its own copy
// of the pointer and returns before touching this object. The steps still registered are then
// reported as cancelled.
RestFirebaseAuth::~RestFirebaseAuth() {
  *mAlive = false;
  // Whatever was asked still gets its answer.
  for (const auto& operation : mOperations) CompleteOnMainThread(std::move(operation->done), Result::Cancelled());
  for (TokenArrival& waiter : mTokenWaiters)
    engine::MainThreadDispatcher::Instance().Post([waiter = std::move(waiter)] { waiter({}); });
}

// Expiry times are both computed and compared with this clock, so a clock supplied in the options
// governs the whole token lifetime.
std::int64_t RestFirebaseAuth::Now() const {
  if (mOptions.now) return mOptions.now();
  return engine::WallClock::UnixSecondsNow();
}

std::optional<FirebaseUser> RestFirebaseAuth::CurrentUser() const {
  std::lock_guard lock(mMutex);
  if (!mSession) return std::nullopt;
  return mSession->user;
}

// Registers the caller, then starts `work` with a completion that removes the registration and
// posts the result to the main thread. Each path through `work` must call that completion exactly
// once: without a call the caller waits until the destructor, and a second call would use a
// callback already moved away.
void RestFirebaseAuth::Run(TaskCallback<FirebaseUser> done, std::function<void(Finished)> work) {
  auto operation = std::make_shared<Operation>();
  operation->done = std::move(done);
  mOperations.insert(operation);
  work([this, alive = mAlive, operation](Result result) {
    // Once the object is gone the destructor has already answered this caller, and `this` may not
    // be used.
    if (!*alive) return;
    mOperations.erase(operation);
    CompleteOnMainThread(std::move(operation->done), std::move(result));
  });
}

void RestFirebaseAuth::SignInAnonymouslyAsync(TaskCallback<FirebaseUser> done) {
  Run(std::move(done), [this](Finished finished) { SignInAnonymously(std::move(finished)); });
}

void RestFirebaseAuth::SignInWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) {
  Run(std::move(done),
      [this, credential](Finished finished) { SignInWithCredential(credential, std::move(finished)); });
}

void RestFirebaseAuth::LinkWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) {
  Run(std::move(done),
      [this, credential](Finished finished) { LinkWithCredential(credential, std::move(finished)); });
}

void RestFirebaseAuth::SignOut() {
  {
    // The lock covers only the change in memory; the file is removed outside it, so readers do not
    // wait for the disk.
    std::lock_guard lock(mMutex);
    mSession.reset();
  }
  std::error_code ignored;
  // remove() also returns false when there was no file, so success is judged by whether the file
  // still exists afterwards.
  std::filesystem::remove(mFile, ignored);
  if (std::filesystem::exists(mFile, ignored))
    engine::Log::Error("FirebaseAuth: signed out, but could not remove " + mFile.filename().string());
  else
    engine::Log::Info("FirebaseAuth: signed out");
}

// Only the three sign-in steps ask this. Token renewals go straight to Post and report a lost
// network through their reply.
std::optional<TaskResult<FirebaseUser>> RestFirebaseAuth::RefusalBeforeWork() const {
  if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable)
    return Result::Failure(static_cast<int>(AuthError::NetworkRequestFailed),
                           ReasonFor(AuthError::NetworkRequestFailed, {}));
  return std::nullopt;
}

// Builds the request once and keeps it for all tries. `done` gets the final reply only, after any
// retries, and is not called if this object is destroyed first. The key goes into the query, so it
// is escaped.
void RestFirebaseAuth::Post(const std::string& address, const std::string& contentType, std::string body,
                            std::function<void(const Reply&)> done) {
  auto post = std::make_shared<PostState>();
  post->request.method = "POST";
  post->request.url = address + "?key=" + RestClient::Escape(mOptions.apiKey);
  post->request.headers = {"Content-Type: " + contentType};
  post->request.body = std::move(body);
  post->request.timeoutSeconds = mOptions.timeoutSeconds;
  post->done = std::move(done);
  post->delay = mOptions.retryDelaySeconds;
  Attempt(post);
}

void RestFirebaseAuth::Attempt(const std::shared_ptr<PostState>& post) {
  mHttp.Send(post->request, [this, alive = mAlive, post](const engine::HttpResponse& response) {
    if (!*alive) return;
    // Status 0 means no answer came, and 5xx is the server's own trouble; both may pass. A 4xx
    // answer is final, since the same body would be refused again.
    const bool worthRetrying = response.statusCode == 0 || response.statusCode >= 500;
    // The limit includes the first try. With 3 attempts and a delay of 1 second, the tries are
    // separated by waits of 1 and 2 seconds, and the third result is final.
    if (worthRetrying && post->attempt < mOptions.attempts) {
      ++post->attempt;
      const double delay = post->delay;
      post->delay *= 2;
      // mAlive goes along with the delayed call because its callback uses `this`.
      return RunOnMainThreadAfter(delay, mAlive, [this, post] { Attempt(post); });
    }
    post->done(ReplyOf(response));
  });
}

// Sets errorWord in three cases: a status outside 2xx, a 2xx answer that names a problem, and a
// 2xx answer that is not a JSON object. Success paths can therefore read body fields without
// testing the body again.
RestFirebaseAuth::Reply RestFirebaseAuth::ReplyOf(const engine::HttpResponse& response) {
  Reply reply;
  reply.reached = response.statusCode != 0;
  reply.status = response.statusCode;
  reply.transport = response.error;
  // Parsing without exceptions marks bad text as discarded. The next line turns that, and any JSON
  // that is not an object, into null, so one test covers both.
  reply.body = nlohmann::json::parse(response.Text(), nullptr, false);
  if (!reply.body.is_object()) reply.body = nullptr;
  const bool success = reply.status >= 200 && reply.status < 300;
  if (reply.reached && !success) {
    std::string message;
    if (reply.body.is_object() && reply.body.contains("error")) {
      const auto& error = reply.body["error"];
      // The error may be an object with a message or a plain string; any other shape gives an
      // empty message.
      message = error.is_object() ? error.value("message", "") : error.is_string() ? error.get<std::string>() : "";
    }
    // Without a usable message the status stands in: a 503 with an HTML page becomes "HTTP_503",
    // which maps to Failure.
    reply.errorWord = message.empty() ? "HTTP_" + std::to_string(reply.status) : ErrorWord(message);
  } else if (reply.reached && reply.body.is_object() && reply.body.contains("errorMessage")) {
    // signInWithIdp with returnIdpCredential answers 200 and names the problem here.
    reply.errorWord = ErrorWord(reply.body.value("errorMessage", ""));
  } else if (reply.reached && !reply.body.is_object()) {
    reply.errorWord = "UNREADABLE_ANSWER";
  }
  return reply;
}

// Meant for replies that are not ok(). No answer at all becomes NetworkRequestFailed, with the
// transport detail going to the log only; a refusal is translated through its error word.
TaskResult<FirebaseUser> RestFirebaseAuth::FailureOf(const Reply& reply) {
  if (!reply.reached) {
    engine::Log::Warning("FirebaseAuth: the account service cannot be reached (" + reply.transport + ")");
    return Result::Failure(static_cast<int>(AuthError::NetworkRequestFailed),
                           ReasonFor(AuthError::NetworkRequestFailed, {}));
  }
  const AuthError error = ErrorFor(reply.errorWord);
  return Result::Failure(static_cast<int>(error), ReasonFor(error, reply.errorWord));
}

// Saves first and outside the lock, so CurrentUser does not wait for the disk and a failed save
// leaves the earlier session in memory.
TaskResult<FirebaseUser> RestFirebaseAuth::Commit(CloudSession next) {
  if (!next.Save(mFile))
    return Result::Failure(static_cast<int>(AuthError::Failure), "The account could not be stored on this device.");
  std::lock_guard lock(mMutex);
  mSession = std::move(next);
  return Result::Success(mSession->user);
}

void RestFirebaseAuth::SignInAnonymously(Finished finished) {
  if (auto refusal = RefusalBeforeWork()) return finished(*refusal);
  // An anonymous account already signed in is reused without a request. Any other account stays
  // signed in until the new one is committed, so a failed request does not sign it out.
  if (mSession && mSession->user.isAnonymous) return finished(Result::Success(mSession->user));
  Post(WithoutTrailingSlash(mOptions.authUrl) + "/accounts:signUp", "application/json",
       nlohmann::json{{"returnSecureToken", true}}.dump(), [this, finished](const Reply& reply) {
         if (!reply.ok()) return finished(FailureOf(reply));
         CloudSession next;
         next.user.userId = reply.body.value("localId", "");
         next.user.isAnonymous = true;
         next.idToken = reply.body.value("idToken", "");
         next.refreshToken = reply.body.value("refreshToken", "");
         // The service sends a lifetime, while the session keeps a moment: at 1700000000 a
         // lifetime of 3600 gives 1700003600. A missing field arrives as null and counts as 0
         // seconds.
         next.expiresAt = Now() + SecondsOf(reply.body.value("expiresIn", nlohmann::json()));
         // Such a session could not be restored, since CloudSession::FromJson rejects an empty
         // user id or refresh token at the next start.
         if (next.user.userId.empty() || next.refreshToken.empty())
           return finished(Result::Failure(static_cast<int>(AuthError::Failure),
                                           ReasonFor(AuthError::Failure, "UNREADABLE_ANSWER")));
         finished(Commit(std::move(next)));
       });
}

// Absent fields come out empty here without an error; the callers decide which of them they can do
// without. `reply` must be ok(), so that its body is an object.
CloudSession RestFirebaseAuth::SessionFromIdpReply(const Reply& reply, const Credential& credential) const {
  CloudSession next;
  next.user.userId = reply.body.value("localId", "");
  next.user.displayName = reply.body.value("displayName", "");
  next.user.photoUrl = reply.body.value("photoUrl", "");
  next.user.isAnonymous = false;
  // The provider's raw player id is preferred; the federated id is used only when the raw one is
  // absent or empty.
  std::string playerId = reply.body.value("rawId", "");
  if (playerId.empty()) playerId = reply.body.value("federatedId", "");
  // Lists just the identity of this credential. Linking later joins it to the identities the
  // account already had.
  next.user.providerData.push_back({credential.provider, playerId, next.user.displayName, next.user.photoUrl});
  next.idToken = reply.body.value("idToken", "");
  next.refreshToken = reply.body.value("refreshToken", "");
  next.expiresAt = Now() + SecondsOf(reply.body.value("expiresIn", nlohmann::json()));
  return next;
}

namespace {

// postBody is a form-encoded string inside the JSON, so its values are escaped separately; a bare
// "&" in the code would otherwise end the field early.
std::string IdpRequestBody(const Credential& credential, const std::string& idToken) {
  nlohmann::json body = {{"postBody", "providerId=" + RestClient::Escape(credential.provider) +
                                          "&code=" + RestClient::Escape(credential.secret)},
                         {"requestUri", kRequestUri},
                         {"returnSecureToken", true},
                         {"returnIdpCredential", true}};
  // The ID token ties the identity to its account, which is what linking asks for. A plain sign-in
  // passes an empty token and the field is left out.
  if (!idToken.empty()) body["idToken"] = idToken;
  return body.dump();
}

// Checks only what can be known locally: that both parts are filled in and that the provider is
// Play Games. Whether the code itself is good is for the service to say.
std::optional<TaskResult<FirebaseUser>> CredentialProblem(const Credential& credential) {
  if (!credential.IsValid())
    return TaskResult<FirebaseUser>::Failure(static_cast<int>(AuthError::InvalidCredential),
                                             ReasonFor(AuthError::InvalidCredential, {}));
  if (credential.provider != PlayGamesAuthProvider::kProviderId)
    return TaskResult<FirebaseUser>::Failure(static_cast<int>(AuthError::OperationNotAllowed),
                                             ReasonFor(AuthError::OperationNotAllowed, {}));
  return std::nullopt;
}

}  // namespace

void RestFirebaseAuth::SignInWithCredential(const Credential& credential, Finished finished) {
  if (auto refusal = RefusalBeforeWork()) return finished(*refusal);
  if (auto problem = CredentialProblem(credential)) return finished(*problem);
  // The callback keeps its own copy of the credential, because the answer arrives after the
  // caller's reference may have gone.
  Post(WithoutTrailingSlash(mOptions.authUrl) + "/accounts:signInWithIdp", "application/json",
       IdpRequestBody(credential, {}), [this, credential, finished](const Reply& reply) {
         if (!reply.ok()) return finished(FailureOf(reply));
         CloudSession next = SessionFromIdpReply(reply, credential);
         if (next.user.userId.empty() || next.refreshToken.empty())
           return finished(Result::Failure(static_cast<int>(AuthError::Failure),
                                           ReasonFor(AuthError::Failure, "UNREADABLE_ANSWER")));
         finished(Commit(std::move(next)));
       });
}

// All local refusals come before the first request, so a link that cannot succeed does not spend
// the one-time code. Linking needs the account's ID token, so Token runs first and LinkWithToken
// continues from there.
void RestFirebaseAuth::LinkWithCredential(const Credential& credential, Finished finished) {
  if (auto refusal = RefusalBeforeWork()) return finished(*refusal);
  std::optional<FirebaseUser> current = CurrentUser();
  if (!current)
    return finished(
        Result::Failure(static_cast<int>(AuthError::NoSignedInUser), "There is no signed-in user to link to."));
  if (auto problem = CredentialProblem(credential)) return finished(*problem);
  for (const UserProviderInfo& info : current->providerData)
    if (info.providerId == credential.provider)
      return finished(Result::Failure(static_cast<int>(AuthError::ProviderAlreadyLinked),
                                      ReasonFor(AuthError::ProviderAlreadyLinked, {})));
  // The account is copied as it is now; the answer is later compared with this copy to see whether
  // it concerns the same user id.
  Token(false, [this, credential, current = *current, finished](const std::string& idToken) {
    LinkWithToken(credential, current, idToken, false, finished);
  });
}

// `renewed` limits the repeat to one: the second call passes true, so a second refusal of the
// token is reported instead of starting another renewal.
void RestFirebaseAuth::LinkWithToken(const Credential& credential, const FirebaseUser& current,
                                     const std::string& idToken, bool renewed, Finished finished) {
  const std::string address = WithoutTrailingSlash(mOptions.authUrl) + "/accounts:signInWithIdp";
  Post(address, "application/json", IdpRequestBody(credential, idToken),
       [this, credential, current, renewed, finished](const Reply& reply) {
         // Repeats only when the service answered and blamed the token, by word or by status 401.
         // An unreachable service has already had its retries in Attempt.
         if (!reply.ok() && reply.reached && !renewed && (IsStaleToken(reply.errorWord) || reply.status == 401)) {
           // The account's token was refused: renew it once and ask once more.
           return Token(true, [this, credential, current, finished](const std::string& fresh) {
             LinkWithToken(credential, current, fresh, true, finished);
           });
         }
         if (!reply.ok()) return finished(FailureOf(reply));
         CloudSession next = SessionFromIdpReply(reply, credential);
         // An answer without a user id is taken to mean the current account. A different id means
         // the identity belongs to another account, so the new session is dropped before Commit
         // and the player stays where they were.
         if (next.user.userId.empty()) next.user.userId = current.userId;
         if (next.user.userId != current.userId)
           return finished(Result::Failure(static_cast<int>(AuthError::CredentialAlreadyInUse),
                                           ReasonFor(AuthError::CredentialAlreadyInUse, {})));
         // The account keeps its id and any profile it had; it gains the identity.
         if (next.user.displayName.empty()) next.user.displayName = current.displayName;
         if (next.user.photoUrl.empty()) next.user.photoUrl = current.photoUrl;
         // Earlier identities keep their places and the new one is appended; the reply's session
         // lists only the new one.
         std::vector<UserProviderInfo> providers = current.providerData;
         providers.insert(providers.end(), next.user.providerData.begin(), next.user.providerData.end());
         next.user.providerData = std::move(providers);
         // Tokens missing from the answer are carried over from the present session.
         if (next.refreshToken.empty() && mSession) next.refreshToken = mSession->refreshToken;
         // The ID token and its expiry are carried over together, because an expiry computed from
         // this answer would not describe the older token.
         if (next.idToken.empty() && mSession) {
           next.idToken = mSession->idToken;
           next.expiresAt = mSession->expiresAt;
         }
         finished(Commit(std::move(next)));
       });
}

// Token may answer at once, so the result is posted. `done` therefore runs after this call has
// returned, even when the token was already at hand.
void RestFirebaseAuth::RequestIdToken(bool forceRefresh, TokenArrival done) {
  Token(forceRefresh, [done = std::move(done)](const std::string& token) {
    engine::MainThreadDispatcher::Instance().Post([done, token] { done(token); });
  });
}

// May call `done` before returning, when nobody is signed in or the held token will do. Otherwise
// `done` waits in the list until Renewed runs.
void RestFirebaseAuth::Token(bool forceRefresh, TokenArrival done) {
  if (!mSession) return done({});
  // With a margin of 60 seconds, a token with 100 seconds left is handed out and one with 50 is
  // renewed. While a renewal is running, even a token with time left is held back and the request
  // joins the waiters.
  if (!mRefreshing && !forceRefresh && !mSession->idToken.empty() &&
      mSession->expiresAt - Now() > mOptions.refreshMarginSeconds)
    return done(mSession->idToken);
  // One refresh at a time: a request meanwhile waits for its token.
  mTokenWaiters.push_back(std::move(done));
  // exchange sets the flag and returns its old value: the first request sees false and goes on to
  // post, while later ones see true and stop here.
  if (std::exchange(mRefreshing, true)) return;
  // Kept with the request so that Renewed can tell whether the session is still the one it was
  // sent for.
  const std::string refreshToken = mSession->refreshToken;
  Post(WithoutTrailingSlash(mOptions.tokenUrl) + "/token", "application/x-www-form-urlencoded",
       "grant_type=refresh_token&refresh_token=" + RestClient::Escape(refreshToken),
       [this, refreshToken](const Reply& reply) { Renewed(refreshToken, reply); });
}

void RestFirebaseAuth::Renewed(const std::string& refreshTokenSent, const Reply& reply) {
  // The flag is cleared and the list emptied before any waiter runs. A waiter may call Token
  // again, which must be able to start a new renewal and must not add to the list being walked.
  mRefreshing = false;
  std::vector<TokenArrival> waiters;
  waiters.swap(mTokenWaiters);
  std::string token;
  if (!mSession || mSession->refreshToken != refreshTokenSent) {
    // Signed out or in as someone else meanwhile: the answer is not theirs.
    if (mSession) token = mSession->idToken;
  } else if (!reply.ok()) {
    // Both failures keep the session, so the player stays signed in and a later request can try
    // the renewal again.
    if (!reply.reached) {
      engine::Log::Warning("FirebaseAuth: the sign-in could not be renewed (" + reply.transport + ")");
    } else {
      engine::Log::Warning("FirebaseAuth: the sign-in could not be renewed (" + reply.errorWord + ")");
    }
    // A token still inside its lifetime is better than none.
    if (mSession->expiresAt > Now()) token = mSession->idToken;
  } else {
    // Starts from the present session, so the user and the linked identities carry over and only
    // the token fields change.
    CloudSession next = *mSession;
    next.idToken = reply.body.value("id_token", "");
    // The answer may leave out the refresh token; the one already held is then kept.
    const std::string renewed = reply.body.value("refresh_token", "");
    if (!renewed.empty()) next.refreshToken = renewed;
    next.expiresAt = Now() + SecondsOf(reply.body.value("expires_in", nlohmann::json()));
    // Unlike Commit, a failed save does not stop the update: the new token still serves for this
    // run, though the file was not updated.
    if (!next.Save(mFile)) engine::Log::Error("FirebaseAuth: the renewed sign-in could not be stored");
    {
      std::lock_guard lock(mMutex);
      mSession = std::move(next);
    }
    engine::Log::Info("FirebaseAuth: sign-in renewed");
    // Read from mSession because `next` has just been moved from.
    token = mSession->idToken;
  }
  // All waiters get the same token, which stays empty when none could be had. They are called
  // directly; the ones from RequestIdToken post the result themselves.
  for (const TokenArrival& waiter : waiters) waiter(token);
}

}  // namespace services
