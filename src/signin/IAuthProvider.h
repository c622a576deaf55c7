#pragma once
// An identity provider the player signs in with (Play Games is the only one
// built, GPGSAuthProvider), and the status every sign-in step reports.
// Operations are called on the main thread, and callbacks arrive there.

#include <functional>
#include <string>

#include "services/firebase/auth/Credential.h"

class IAuthProvider {
 public:
  // The result of every sign-in step; the numbers are stable.
  enum class Status {
    SIGNIN_SUCCESS = 0,
    SIGNIN_FAILED_NO_NETWORK = 1,                        // no network: nothing was attempted
    SIGNIN_FAILED_AUTHENTICATION_ERROR = 2,              // the service refused or failed the step
    SIGNIN_FAILED = 3,                                   // the step was cancelled
    ALREADY_SIGNED_IN = 4,                               // a cloud account was signed in already and is used
    ACCOUNT_LINKING_FAILED_CREDENTIAL_IN_USE_ERROR = 5,  // the credential belongs to another cloud account
  };

  using AuthProviderCallback = std::function<void(Status)>;

  // The enumerator's name, e.g. "SIGNIN_SUCCESS" (for the log).
  static std::string StatusName(Status status) {
    switch (status) {
      case Status::SIGNIN_SUCCESS:
        return "SIGNIN_SUCCESS";
      case Status::SIGNIN_FAILED_NO_NETWORK:
        return "SIGNIN_FAILED_NO_NETWORK";
      case Status::SIGNIN_FAILED_AUTHENTICATION_ERROR:
        return "SIGNIN_FAILED_AUTHENTICATION_ERROR";
      case Status::SIGNIN_FAILED:
        return "SIGNIN_FAILED";
      case Status::ALREADY_SIGNED_IN:
        return "ALREADY_SIGNED_IN";
      case Status::ACCOUNT_LINKING_FAILED_CREDENTIAL_IN_USE_ERROR:
        return "ACCOUNT_LINKING_FAILED_CREDENTIAL_IN_USE_ERROR";
    }
    return std::to_string(static_cast<int>(status));
  }

  virtual ~IAuthProvider() = default;

  // Signs in; `cb` is called exactly once with the outcome.
  virtual void Signin(AuthProviderCallback cb) = 0;
  virtual void Signout() = 0;
  // Whether a sign-in can run without asking the player.
  virtual bool isAutoSigninPossible() = 0;
  // The data below needs a successful sign-in first.
  virtual std::string GetAuthToken() = 0;
  // The cloud-account credential of the signed-in identity.
  virtual services::Credential GetFirebaseAuthCredential() = 0;
  virtual std::string GetUserDisplayName() = 0;
  virtual std::string GetUserProfilePicUrl() = 0;
  virtual bool IsSignedIn() = 0;

 protected:
  IAuthProvider() = default;
  IAuthProvider(const IAuthProvider&) = default;
  IAuthProvider& operator=(const IAuthProvider&) = default;
};
