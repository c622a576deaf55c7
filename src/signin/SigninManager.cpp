/*
 * Turns each cloud-account result into one Status and remembers the user it brought. A step checks
 * its arguments, starts an asynchronous service call and finishes in a lambda that tests for
 * cancellation, then for a fault, and only then reads the user. A successful step stores the user
 * before calling back, so the callback can ask GetFirebaseUser at once. A stored flag carries one
 * decision across starts: a new anonymous account sets it to 1, and a link that succeeds or finds
 * its credential in use sets it to 0.
 */
#include "signin/SigninManager.h"

#include <stdexcept>

#include "engine/Application.h"
#include "engine/Log.h"
#include "services/Task.h"
#include "services/firebase/auth/AuthError.h"
#include "services/firebase/auth/FirebaseAuth.h"
#include "signin/GPGSAuthProvider.h"
#include "signin/SigninMgrException.h"

namespace {

using Status = IAuthProvider::Status;
using UserResult = services::TaskResult<services::FirebaseUser>;

// Throws before a step has touched the service or its own state, so a bad argument reaches the
// caller as an exception and never as a Status.
void RequireArgument(bool present, const std::string& name) {
  if (!present) throw std::invalid_argument("Value cannot be null. (Parameter '" + name + "')");
}

// Tells only that the device has some connection; a step that passes this test can still end in a
// service fault.
bool HasNetwork() { return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable; }

// A credential without a provider or without its proof is missing: there is
// nothing to sign in with.
bool IsPresent(const services::Credential& credential) { return credential.IsValid(); }

std::string NameAndId(const services::FirebaseUser& user) { return user.displayName + " (" + user.userId + ")"; }

std::string BracketedNameAndId(const services::FirebaseUser& user) {
  return "(" + user.displayName + ") (" + user.userId + ")";
}

void StoreSignedInAnonymously(int value) { SigninManager::kSignedInAnonymously.Set(value); }

}  // namespace

std::string SigninManager::ProviderName(AUTHENTICATION_PROVIDERS provider) {
  switch (provider) {
    case AUTHENTICATION_PROVIDERS::GOOGLE_PLAY_GAMES_SERVICES:
      return "GOOGLE_PLAY_GAMES_SERVICES";
    case AUTHENTICATION_PROVIDERS::GOOGLE_ACCOUNT:
      return "GOOGLE_ACCOUNT";
    case AUTHENTICATION_PROVIDERS::FACEBOOK:
      return "FACEBOOK";
    case AUTHENTICATION_PROVIDERS::INSTAGRAM:
      return "INSTAGRAM";
    case AUTHENTICATION_PROVIDERS::FIREBASE:
      return "FIREBASE";
  }
  // Reached only by a value cast from outside the enumerators: 9 gives "9".
  return std::to_string(static_cast<int>(provider));
}

namespace {

// The provider behind `provider`, or a not-implemented error: only Play
// Games is built.
IAuthProvider& ProviderFor(SigninManager::AUTHENTICATION_PROVIDERS provider) {
  if (provider == SigninManager::AUTHENTICATION_PROVIDERS::GOOGLE_PLAY_GAMES_SERVICES) {
    return GPGSAuthProvider::getInstance();
  }
  // For FACEBOOK the text reads "SigninManager: the provider FACEBOOK is not implemented".
  throw std::logic_error("SigninManager: the provider " + SigninManager::ProviderName(provider) +
                         " is not implemented");
}

bool IsPlayGames(SigninManager::AUTHENTICATION_PROVIDERS provider) {
  return provider == SigninManager::AUTHENTICATION_PROVIDERS::GOOGLE_PLAY_GAMES_SERVICES;
}

}  // namespace

void SigninManager::Signin(AUTHENTICATION_PROVIDERS provider, SigninMgrCallback callback) {
  // Checked ahead of the provider, so a missing callback throws even for a provider that is then
  // ignored.
  RequireArgument(static_cast<bool>(callback), "callback");
  if (!IsPlayGames(provider)) return;  // not built: no callback, as the game expects
  GPGSAuthProvider::getInstance().Signin(std::move(callback));
}

bool SigninManager::IsSignedIn(AUTHENTICATION_PROVIDERS provider) {
  // The provider test comes first, so other providers give false here instead of the exception
  // that ProviderFor throws.
  return IsPlayGames(provider) && GPGSAuthProvider::getInstance().IsSignedIn();
}

std::string SigninManager::GetUserDisplayName(AUTHENTICATION_PROVIDERS provider) {
  return ProviderFor(provider).GetUserDisplayName();
}

std::string SigninManager::GetUserProfilePicUrl(AUTHENTICATION_PROVIDERS provider) {
  return ProviderFor(provider).GetUserProfilePicUrl();
}

services::Credential SigninManager::GetFirebaseAuthCredential(AUTHENTICATION_PROVIDERS provider) {
  return ProviderFor(provider).GetFirebaseAuthCredential();
}

bool SigninManager::IsAutoSigninPossible(AUTHENTICATION_PROVIDERS provider) {
  return ProviderFor(provider).isAutoSigninPossible();
}

void SigninManager::FirebaseSignInWithCredentialAsync(const services::Credential& credential,
                                                      SigninMgrCallback callback) {
  RequireArgument(IsPresent(credential), "credential");
  RequireArgument(static_cast<bool>(callback), "callback");
  engine::Log::Info("FirebaseSignInWithCredential");
  // Calls back before this method returns, so the caller must have its own state ready beforehand.
  // A user taken earlier stays available.
  if (!HasNetwork()) {
    callback(Status::SIGNIN_FAILED_NO_NETWORK);
    return;
  }
  // The single instance is never destroyed, so `this` outlives the step.
  services::FirebaseAuth::DefaultInstance().SignInWithCredentialAsync(
      credential, [this, callback](const UserResult& result) {
        // Cancellation and faults clear the flag but leave the old mFirebaseUser in place;
        // GetFirebaseUser tests the flag too, so that older user is no longer handed out.
        if (result.IsCanceled()) {
          mIsFirebaseAuthDone = false;
          engine::Log::Error("FirebaseSignInWithCredential was canceled.");
          callback(Status::SIGNIN_FAILED);
          return;
        }
        if (result.IsFaulted()) {
          mIsFirebaseAuthDone = false;
          engine::Log::Error("FirebaseSignInWithCredential encountered an error: " + result.error);
          callback(Status::SIGNIN_FAILED_AUTHENTICATION_ERROR);
          return;
        }
        TakeUser(result.value);
        engine::Log::Info("Firebase User signed in successfully: " + NameAndId(result.value));
        callback(Status::SIGNIN_SUCCESS);
      });
}

void SigninManager::LinkFirebaseAcctWithGPGSUsingCredentialAsync(const services::Credential& credential,
                                                                 SigninMgrCallback callback) {
  RequireArgument(IsPresent(credential), "credential");
  RequireArgument(static_cast<bool>(callback), "callback");
  // No network check here: the service's own failure is reported.
  services::FirebaseAuth::DefaultInstance().LinkWithCredentialAsync(
      credential, [this, callback](const UserResult& result) {
        // Neither failure branch touches mIsFirebaseAuthDone, so an account taken earlier can
        // still be read through GetFirebaseUser.
        if (result.IsCanceled()) {
          engine::Log::Error("LinkFirebaseAcctWithGPGSUsingCredentialAsync was canceled.");
          callback(Status::SIGNIN_FAILED);
          return;
        }
        if (result.IsFaulted()) {
          engine::Log::Error("LinkFirebaseAcctWithGPGSUsingCredentialAsync encountered an error: " + result.error);
          // Every fault of the cloud service carries its error code.
          if (result.errorCode != 0) engine::Log::Error("Error Code:" + services::AuthErrorName(result.errorCode));
          // Told apart before the general failure because only this fault clears the stored flag.
          // With 0 stored, SigninScreen signs in with the credential next time; after other faults
          // a stored 1 remains and linking is tried again.
          if (result.errorCode == static_cast<int>(services::AuthError::CredentialAlreadyInUse)) {
            // The player owns another cloud account already: the next start
            // signs in to it instead of linking again.
            StoreSignedInAnonymously(0);
            callback(Status::ACCOUNT_LINKING_FAILED_CREDENTIAL_IN_USE_ERROR);
            return;
          }
          callback(Status::SIGNIN_FAILED_AUTHENTICATION_ERROR);
          return;
        }
        engine::Log::Info("LinkFirebaseAcctWithGPGSUsingCredentialAsync:success");
        TakeUser(result.value);
        engine::Log::Info("Firebase User linked successfully: " + NameAndId(result.value));
        // The account now has a Play Games credential, so the next Play Games sign-in goes by
        // credential rather than linking a second time.
        StoreSignedInAnonymously(0);
        callback(Status::SIGNIN_SUCCESS);
      });
}

void SigninManager::SigninAnonymously(SigninMgrCallback callback) {
  RequireArgument(static_cast<bool>(callback), "callback");
  // Comes before the look at the kept account, so without network the answer is
  // SIGNIN_FAILED_NO_NETWORK even if the service still holds a user.
  if (!HasNetwork()) {
    callback(Status::SIGNIN_FAILED_NO_NETWORK);
    return;
  }
  services::FirebaseAuth& auth = services::FirebaseAuth::DefaultInstance();
  // The cloud service keeps its user across starts: that account is used
  // rather than a new one.
  if (const std::optional<services::FirebaseUser> current = auth.CurrentUser()) {
    engine::Log::Info("User already signed in: " + BracketedNameAndId(*current));
    // The stored flag is not written on this path: an anonymous account from an earlier start
    // keeps its 1, a linked one its 0.
    TakeUser(*current);
    callback(Status::ALREADY_SIGNED_IN);
    return;
  }
  engine::Log::Info("SigninAnonymously: FirebaseAuth.CurrentUser is null");
  auth.SignInAnonymouslyAsync([this, callback](const UserResult& result) {
    if (result.IsCanceled()) {
      engine::Log::Error("SignInAnonymouslyAsync was canceled.");
      mIsFirebaseAuthDone = false;
      callback(Status::SIGNIN_FAILED);
      return;
    }
    if (result.IsFaulted()) {
      engine::Log::Error("SignInAnonymouslyAsync encountered an error: " + result.error);
      mIsFirebaseAuthDone = false;
      callback(Status::SIGNIN_FAILED_AUTHENTICATION_ERROR);
      return;
    }
    TakeUser(result.value);
    engine::Log::Info("SigninAnonymously: User signed in successfully: " + BracketedNameAndId(result.value));
    // Written only once the account exists. The 1 makes a later Play Games sign-in link its
    // credential to this account; with 0 it would sign in by credential instead and not link this
    // one.
    StoreSignedInAnonymously(1);
    callback(Status::SIGNIN_SUCCESS);
  });
}

services::FirebaseUser SigninManager::GetFirebaseUser() const {
  // Both tests matter: after a success followed by a failed sign-in the user is still set but the
  // flag is false, and this throws.
  if (!mIsFirebaseAuthDone || !mFirebaseUser) throw SigninMgrException("Firebase not signed in");
  return *mFirebaseUser;
}

// The setting defaults to 0, so a device with nothing stored answers false.
bool SigninManager::IsSignedInAnonymouslyBefore() const { return kSignedInAnonymously.Get() == 1; }

// The one place that sets the flag to true, always together with the user, so a true flag implies
// a stored user.
void SigninManager::TakeUser(const services::FirebaseUser& user) {
  mFirebaseUser = user;
  mIsFirebaseAuthDone = true;
}
