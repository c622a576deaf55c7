#include "services/firebase/auth/RestFirebaseAuth.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/WallClock.h"
#include "services/firebase/auth/PlayGamesAuthProvider.h"
#include "services/firebase/rest/RestClient.h"

namespace services {
namespace {

constexpr const char* kRequestUri = "http://localhost";  // required by signInWithIdp; unused for Play Games

std::string WithoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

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
  const std::size_t end = message.find_first_of(" :");
  return message.substr(0, end);
}

AuthError ErrorFor(const std::string& word) {
  if (word == "FEDERATED_USER_ID_ALREADY_LINKED" || word == "CREDENTIAL_ALREADY_IN_USE" || word == "EMAIL_EXISTS")
    return AuthError::CredentialAlreadyInUse;
  if (word == "INVALID_IDP_RESPONSE" || word == "INVALID_CREDENTIAL" || word == "INVALID_PENDING_TOKEN")
    return AuthError::InvalidCredential;
  if (word == "OPERATION_NOT_ALLOWED" || word == "ADMIN_ONLY_OPERATION") return AuthError::OperationNotAllowed;
  if (word == "PROVIDER_ALREADY_LINKED") return AuthError::ProviderAlreadyLinked;
  return AuthError::Failure;
}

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

bool IsStaleToken(const std::string& word) {
  return word == "INVALID_ID_TOKEN" || word == "TOKEN_EXPIRED" || word == "CREDENTIAL_TOO_OLD_LOGIN_AGAIN";
}

}  // namespace

struct RestFirebaseAuth::Reply {
  bool reached = false;
  long status = 0;
  nlohmann::json body;    // the parsed answer (an object), or null
  std::string errorWord;  // the service's error, when it refused
  std::string transport;  // why no answer came
  bool ok() const { return reached && status >= 200 && status < 300 && errorWord.empty(); }
};

RestFirebaseAuth::RestFirebaseAuth(Options options, const std::filesystem::path& dataFolder)
    : mOptions(std::move(options)), mFile(dataFolder / CloudSession::kFileName), mSession(CloudSession::Load(mFile)) {
  engine::Log::Info("FirebaseAuth: cloud accounts of project \"" + mOptions.projectId + "\" at " +
                    engine::Http::AddressForLog(mOptions.authUrl));
}

RestFirebaseAuth::~RestFirebaseAuth() { mWorker.Stop(); }

std::int64_t RestFirebaseAuth::Now() const {
  if (mOptions.now) return mOptions.now();
  return engine::WallClock::UnixSecondsNow();
}

std::optional<FirebaseUser> RestFirebaseAuth::CurrentUser() const {
  std::lock_guard lock(mMutex);
  if (!mSession) return std::nullopt;
  return mSession->user;
}

void RestFirebaseAuth::SignInAnonymouslyAsync(TaskCallback<FirebaseUser> done) {
  mWorker.Post(
      [this, done = std::move(done)]() mutable { CompleteOnMainThread(std::move(done), SignInAnonymously()); });
}

void RestFirebaseAuth::SignInWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) {
  mWorker.Post([this, credential, done = std::move(done)]() mutable {
    CompleteOnMainThread(std::move(done), SignInWithCredential(credential));
  });
}

void RestFirebaseAuth::LinkWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) {
  mWorker.Post([this, credential, done = std::move(done)]() mutable {
    CompleteOnMainThread(std::move(done), LinkWithCredential(credential));
  });
}

void RestFirebaseAuth::SignOut() {
  std::lock_guard lock(mMutex);
  mSession.reset();
  std::error_code ignored;
  std::filesystem::remove(mFile, ignored);
  if (std::filesystem::exists(mFile, ignored))
    engine::Log::Error("FirebaseAuth: signed out, but could not remove " + mFile.filename().string());
  else
    engine::Log::Info("FirebaseAuth: signed out");
}

std::optional<TaskResult<FirebaseUser>> RestFirebaseAuth::RefusalBeforeWork() const {
  if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable)
    return Result::Failure(static_cast<int>(AuthError::NetworkRequestFailed),
                           ReasonFor(AuthError::NetworkRequestFailed, {}));
  return std::nullopt;
}

RestFirebaseAuth::Reply RestFirebaseAuth::Post(const std::string& address, const std::string& contentType,
                                               const std::string& body) const {
  double delay = mOptions.retryDelaySeconds;
  for (int attempt = 1;; ++attempt) {
    RestRequest request;
    request.method = "POST";
    request.url = address + "?key=" + RestClient::Escape(mOptions.apiKey);
    request.headers = {"Content-Type: " + contentType};
    request.body = body;
    request.timeoutSeconds = mOptions.timeoutSeconds;
    const RestResponse response = RestClient::Perform(request);
    const bool worthRetrying = !response.Reached() || response.status >= 500;
    if (worthRetrying && attempt < mOptions.attempts) {
      std::this_thread::sleep_for(std::chrono::duration<double>(delay));
      delay *= 2;
      continue;
    }
    Reply reply;
    reply.reached = response.Reached();
    reply.status = response.status;
    reply.transport = response.error;
    reply.body = nlohmann::json::parse(response.body, nullptr, false);
    if (!reply.body.is_object()) reply.body = nullptr;
    if (reply.reached && !response.IsSuccess()) {
      std::string message;
      if (reply.body.is_object() && reply.body.contains("error")) {
        const auto& error = reply.body["error"];
        message = error.is_object() ? error.value("message", "") : error.is_string() ? error.get<std::string>() : "";
      }
      reply.errorWord = message.empty() ? "HTTP_" + std::to_string(response.status) : ErrorWord(message);
    } else if (reply.reached && reply.body.is_object() && reply.body.contains("errorMessage")) {
      // signInWithIdp with returnIdpCredential answers 200 and names the problem here.
      reply.errorWord = ErrorWord(reply.body.value("errorMessage", ""));
    } else if (reply.reached && !reply.body.is_object()) {
      reply.errorWord = "UNREADABLE_ANSWER";
    }
    return reply;
  }
}

TaskResult<FirebaseUser> RestFirebaseAuth::FailureOf(const Reply& reply) {
  if (!reply.reached) {
    engine::Log::Warning("FirebaseAuth: the account service cannot be reached (" + reply.transport + ")");
    return Result::Failure(static_cast<int>(AuthError::NetworkRequestFailed),
                           ReasonFor(AuthError::NetworkRequestFailed, {}));
  }
  const AuthError error = ErrorFor(reply.errorWord);
  return Result::Failure(static_cast<int>(error), ReasonFor(error, reply.errorWord));
}

TaskResult<FirebaseUser> RestFirebaseAuth::Commit(CloudSession next) {
  if (!next.Save(mFile))
    return Result::Failure(static_cast<int>(AuthError::Failure), "The account could not be stored on this device.");
  std::lock_guard lock(mMutex);
  mSession = std::move(next);
  return Result::Success(mSession->user);
}

TaskResult<FirebaseUser> RestFirebaseAuth::SignInAnonymously() {
  if (auto refusal = RefusalBeforeWork()) return *refusal;
  {
    std::lock_guard lock(mMutex);
    if (mSession && mSession->user.isAnonymous) return Result::Success(mSession->user);
  }
  const Reply reply = Post(WithoutTrailingSlash(mOptions.authUrl) + "/accounts:signUp", "application/json",
                           nlohmann::json{{"returnSecureToken", true}}.dump());
  if (!reply.ok()) return FailureOf(reply);
  CloudSession next;
  next.user.userId = reply.body.value("localId", "");
  next.user.isAnonymous = true;
  next.idToken = reply.body.value("idToken", "");
  next.refreshToken = reply.body.value("refreshToken", "");
  next.expiresAt = Now() + SecondsOf(reply.body.value("expiresIn", nlohmann::json()));
  if (next.user.userId.empty() || next.refreshToken.empty())
    return Result::Failure(static_cast<int>(AuthError::Failure), ReasonFor(AuthError::Failure, "UNREADABLE_ANSWER"));
  return Commit(std::move(next));
}

CloudSession RestFirebaseAuth::SessionFromIdpReply(const Reply& reply, const Credential& credential) const {
  CloudSession next;
  next.user.userId = reply.body.value("localId", "");
  next.user.displayName = reply.body.value("displayName", "");
  next.user.photoUrl = reply.body.value("photoUrl", "");
  next.user.isAnonymous = false;
  std::string playerId = reply.body.value("rawId", "");
  if (playerId.empty()) playerId = reply.body.value("federatedId", "");
  next.user.providerData.push_back({credential.provider, playerId, next.user.displayName, next.user.photoUrl});
  next.idToken = reply.body.value("idToken", "");
  next.refreshToken = reply.body.value("refreshToken", "");
  next.expiresAt = Now() + SecondsOf(reply.body.value("expiresIn", nlohmann::json()));
  return next;
}

namespace {

std::string IdpRequestBody(const Credential& credential, const std::string& idToken) {
  nlohmann::json body = {{"postBody", "providerId=" + RestClient::Escape(credential.provider) +
                                          "&code=" + RestClient::Escape(credential.secret)},
                         {"requestUri", kRequestUri},
                         {"returnSecureToken", true},
                         {"returnIdpCredential", true}};
  if (!idToken.empty()) body["idToken"] = idToken;
  return body.dump();
}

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

TaskResult<FirebaseUser> RestFirebaseAuth::SignInWithCredential(const Credential& credential) {
  if (auto refusal = RefusalBeforeWork()) return *refusal;
  if (auto problem = CredentialProblem(credential)) return *problem;
  const Reply reply = Post(WithoutTrailingSlash(mOptions.authUrl) + "/accounts:signInWithIdp", "application/json",
                           IdpRequestBody(credential, {}));
  if (!reply.ok()) return FailureOf(reply);
  CloudSession next = SessionFromIdpReply(reply, credential);
  if (next.user.userId.empty() || next.refreshToken.empty())
    return Result::Failure(static_cast<int>(AuthError::Failure), ReasonFor(AuthError::Failure, "UNREADABLE_ANSWER"));
  return Commit(std::move(next));
}

TaskResult<FirebaseUser> RestFirebaseAuth::LinkWithCredential(const Credential& credential) {
  if (auto refusal = RefusalBeforeWork()) return *refusal;
  std::optional<FirebaseUser> current = CurrentUser();
  if (!current)
    return Result::Failure(static_cast<int>(AuthError::NoSignedInUser), "There is no signed-in user to link to.");
  if (auto problem = CredentialProblem(credential)) return *problem;
  for (const UserProviderInfo& info : current->providerData)
    if (info.providerId == credential.provider)
      return Result::Failure(static_cast<int>(AuthError::ProviderAlreadyLinked),
                             ReasonFor(AuthError::ProviderAlreadyLinked, {}));
  const std::string address = WithoutTrailingSlash(mOptions.authUrl) + "/accounts:signInWithIdp";
  Reply reply = Post(address, "application/json", IdpRequestBody(credential, IdToken(false)));
  if (!reply.ok() && reply.reached && (IsStaleToken(reply.errorWord) || reply.status == 401)) {
    // The account's token was refused: renew it once and ask once more.
    reply = Post(address, "application/json", IdpRequestBody(credential, IdToken(true)));
  }
  if (!reply.ok()) return FailureOf(reply);
  CloudSession next = SessionFromIdpReply(reply, credential);
  if (next.user.userId.empty()) next.user.userId = current->userId;
  if (next.user.userId != current->userId)
    return Result::Failure(static_cast<int>(AuthError::CredentialAlreadyInUse),
                           ReasonFor(AuthError::CredentialAlreadyInUse, {}));
  // The account keeps its id and any profile it had; it gains the identity.
  if (next.user.displayName.empty()) next.user.displayName = current->displayName;
  if (next.user.photoUrl.empty()) next.user.photoUrl = current->photoUrl;
  std::vector<UserProviderInfo> providers = current->providerData;
  providers.insert(providers.end(), next.user.providerData.begin(), next.user.providerData.end());
  next.user.providerData = std::move(providers);
  {
    std::lock_guard lock(mMutex);
    if (next.refreshToken.empty() && mSession) next.refreshToken = mSession->refreshToken;
    if (next.idToken.empty() && mSession) {
      next.idToken = mSession->idToken;
      next.expiresAt = mSession->expiresAt;
    }
  }
  return Commit(std::move(next));
}

void RestFirebaseAuth::RequestIdToken(bool forceRefresh, TokenArrival done) {
  mWorker.Post([this, forceRefresh, done = std::move(done)] {
    engine::MainThreadDispatcher::Instance().Post([done, token = IdToken(forceRefresh)] { done(token); });
  });
}

std::string RestFirebaseAuth::IdToken(bool forceRefresh) {
  std::lock_guard refreshing(mRefreshMutex);
  std::string refreshToken;
  {
    std::lock_guard lock(mMutex);
    if (!mSession) return {};
    if (!forceRefresh && !mSession->idToken.empty() && mSession->expiresAt - Now() > mOptions.refreshMarginSeconds)
      return mSession->idToken;
    refreshToken = mSession->refreshToken;
  }
  const Reply reply = Post(WithoutTrailingSlash(mOptions.tokenUrl) + "/token", "application/x-www-form-urlencoded",
                           "grant_type=refresh_token&refresh_token=" + RestClient::Escape(refreshToken));
  if (!reply.ok()) {
    if (!reply.reached) {
      engine::Log::Warning("FirebaseAuth: the sign-in could not be renewed (" + reply.transport + ")");
    } else {
      engine::Log::Warning("FirebaseAuth: the sign-in could not be renewed (" + reply.errorWord + ")");
    }
    std::lock_guard lock(mMutex);
    // A token still inside its lifetime is better than none.
    if (mSession && mSession->expiresAt > Now()) return mSession->idToken;
    return {};
  }
  std::lock_guard lock(mMutex);
  if (!mSession) return {};
  CloudSession next = *mSession;
  next.idToken = reply.body.value("id_token", "");
  const std::string renewed = reply.body.value("refresh_token", "");
  if (!renewed.empty()) next.refreshToken = renewed;
  next.expiresAt = Now() + SecondsOf(reply.body.value("expires_in", nlohmann::json()));
  if (!next.Save(mFile)) engine::Log::Error("FirebaseAuth: the renewed sign-in could not be stored");
  mSession = std::move(next);
  engine::Log::Info("FirebaseAuth: sign-in renewed");
  return mSession->idToken;
}

}  // namespace services
