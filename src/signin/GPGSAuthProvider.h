#pragma once
// Google Play Games sign-in, the only identity provider the game builds.
// A sign-in needs the network; after the first success on this device
// (stored "USER_SIGNEDIN_TO_GPGS_ONCE_ALREADY" = 1) later sign-ins run
// without a prompt, which is what makes the automatic sign-in at start-up
// possible. The player's data and the cloud credential come from the Play
// Games service of the moment (services::PlayGames::DefaultInstance(), read
// at every call), and only after a successful sign-in.
//
// Main thread: every call and every callback. Without network the callback
// runs before Signin returns; otherwise when the service's sign-in ends.

#include <string>

#include "core/Singleton.h"
#include "engine/StoredSetting.h"
#include "services/firebase/auth/Credential.h"
#include "signin/IAuthProvider.h"

class GPGSAuthProvider : public Singleton<GPGSAuthProvider>, public IAuthProvider {
 public:
  // Stored setting: 1 once a Play Games sign-in has succeeded on this
  // device; never cleared.
  static constexpr engine::StoredSetting<int> kSignedInOnceAlready{"USER_SIGNEDIN_TO_GPGS_ONCE_ALREADY", 0};
  static constexpr const char* USER_SIGNEDIN_TO_GPGS_ONCE_ALREADY = kSignedInOnceAlready.key();
  // A key name kept for the stored-settings catalogue; nothing reads or
  // writes it.
  static constexpr const char* GPGS_AUTH_TOKEN = "GPGS_AUTH_TOKEN";

  // Raises std::invalid_argument naming "callBack" when `callBack` is empty.
  // Calls back SIGNIN_SUCCESS, SIGNIN_FAILED_NO_NETWORK or
  // SIGNIN_FAILED_AUTHENTICATION_ERROR (any failed or declined sign-in).
  void Signin(AuthProviderCallback callBack) override;
  void Signout() override;
  bool isAutoSigninPossible() override;
  // These raise GPGSAuthProviderException "Not signed in" before a
  // successful Signin.
  // A fresh server authorization code (one-time, a secret: never logged).
  std::string GetAuthToken() override;
  // A Play Games credential made from a fresh server authorization code.
  services::Credential GetFirebaseAuthCredential() override;
  std::string GetUserDisplayName() override;
  std::string GetUserProfilePicUrl() override;
  bool IsSignedIn() override { return mIsSignedIn; }

 private:
  friend class Singleton<GPGSAuthProvider>;
  GPGSAuthProvider() = default;

  void RequireSignedIn() const;
  void OnAuthenticated(bool success, const AuthProviderCallback& callBack);

  std::string mIdToken;  // the server authorization code of the last successful sign-in
  bool mIsSignedIn = false;
};
