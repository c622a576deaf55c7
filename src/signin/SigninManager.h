#pragma once
// The one entry point of sign-in: it routes provider requests to the
// provider (Play Games, GPGSAuthProvider; the other providers are named but
// not built) and runs the three cloud-account steps: sign in with a
// credential, link a credential to the signed-in (anonymous) account, and
// sign in anonymously. The cloud account's user id keys the player's
// leaderboard entry. The cloud service is the one of the moment
// (services::FirebaseAuth::DefaultInstance(), read at every call).
//
// Main thread: every call and every callback. Each step calls back exactly
// once; without network (where a step checks it) before the call returns,
// otherwise when the service's step completes.
// Missing callbacks or credentials raise std::invalid_argument naming the
// argument ("callback", "credential").

#include <functional>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "engine/StoredSetting.h"
#include "services/firebase/auth/Credential.h"
#include "services/firebase/auth/FirebaseUser.h"
#include "signin/IAuthProvider.h"

class SigninManager : public Singleton<SigninManager> {
 public:
  enum class AUTHENTICATION_PROVIDERS {
    GOOGLE_PLAY_GAMES_SERVICES = 0,  // the only one with a provider
    GOOGLE_ACCOUNT = 1,
    FACEBOOK = 2,
    INSTAGRAM = 3,
    FIREBASE = 4,
  };
  using SigninMgrCallback = std::function<void(IAuthProvider::Status)>;

  // Stored setting: 1 while the cloud account is an anonymous one made on
  // this device.
  static constexpr engine::StoredSetting<int> kSignedInAnonymously{"SIGNED_IN_ANONYMOUSLY", 0};
  static constexpr const char* SIGNED_IN_ANONYMOUSLY = kSignedInAnonymously.key();

  static std::string ProviderName(AUTHENTICATION_PROVIDERS provider);

  // Play Games: the provider's sign-in, its status passed on unchanged.
  // Other providers: nothing happens and no callback comes.
  void Signin(AUTHENTICATION_PROVIDERS provider, SigninMgrCallback callback);
  // Play Games: whether its last sign-in succeeded. Others: false.
  bool IsSignedIn(AUTHENTICATION_PROVIDERS provider);
  // Play Games: the provider's operation of the same name. Other providers
  // raise std::logic_error (not implemented).
  std::string GetUserDisplayName(AUTHENTICATION_PROVIDERS provider);
  std::string GetUserProfilePicUrl(AUTHENTICATION_PROVIDERS provider);
  services::Credential GetFirebaseAuthCredential(AUTHENTICATION_PROVIDERS provider);
  bool IsAutoSigninPossible(AUTHENTICATION_PROVIDERS provider);

  // Signs in to the cloud account that owns the credential.
  // SIGNIN_SUCCESS, SIGNIN_FAILED_NO_NETWORK (nothing tried),
  // SIGNIN_FAILED (cancelled), SIGNIN_FAILED_AUTHENTICATION_ERROR.
  void FirebaseSignInWithCredentialAsync(const services::Credential& credential, SigninMgrCallback callback);
  // Links the credential to the signed-in cloud account (no network check:
  // the service reports it). SIGNIN_SUCCESS,
  // ACCOUNT_LINKING_FAILED_CREDENTIAL_IN_USE_ERROR, SIGNIN_FAILED
  // (cancelled), SIGNIN_FAILED_AUTHENTICATION_ERROR. A failed link leaves
  // the cloud sign-in state as it was.
  void LinkFirebaseAcctWithGPGSUsingCredentialAsync(const services::Credential& credential, SigninMgrCallback callback);
  // Signs in to a new anonymous account, or takes the account the cloud
  // service still holds (ALREADY_SIGNED_IN). SIGNIN_SUCCESS,
  // ALREADY_SIGNED_IN, SIGNIN_FAILED_NO_NETWORK (nothing tried),
  // SIGNIN_FAILED (cancelled), SIGNIN_FAILED_AUTHENTICATION_ERROR.
  void SigninAnonymously(SigninMgrCallback callback);

  // The signed-in cloud user; raises SigninMgrException "Firebase not signed
  // in" until a cloud step has succeeded.
  services::FirebaseUser GetFirebaseUser() const;
  bool IsFirebaseAuthDone() const { return mIsFirebaseAuthDone; }
  // Stored "SIGNED_IN_ANONYMOUSLY" equals 1.
  bool IsSignedInAnonymouslyBefore() const;

 private:
  friend class Singleton<SigninManager>;
  SigninManager() = default;

  void TakeUser(const services::FirebaseUser& user);

  std::optional<services::FirebaseUser> mFirebaseUser;
  bool mIsFirebaseAuthDone = false;
};
