#pragma once
// Cloud authentication: anonymous accounts, sign-in with a provider's
// credential, linking a credential to the signed-in account, and the
// signed-in account itself, which the service keeps across starts of the
// game. The three sign-in steps are asynchronous and complete on the main
// thread with the account, or faulted with an AuthError code and the
// service's reason.
//
// Main thread: every call and every completion.

#include <optional>

#include "services/Task.h"
#include "services/firebase/auth/AuthError.h"
#include "services/firebase/auth/Credential.h"
#include "services/firebase/auth/FirebaseUser.h"

namespace services {

class FirebaseAuth {
 public:
  virtual ~FirebaseAuth() = default;

  // The signed-in account, kept from an earlier start; none when signed out.
  virtual std::optional<FirebaseUser> CurrentUser() const = 0;

  // Signs in to a new anonymous account. When an anonymous account is
  // already signed in, that account is the result; any other signed-in
  // account is signed out first.
  virtual void SignInAnonymouslyAsync(TaskCallback<FirebaseUser> done) = 0;
  // Signs in to the account that owns the credential's identity, creating
  // one on the identity's first sign-in.
  virtual void SignInWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) = 0;
  // Adds the credential's identity to the signed-in account, which stops
  // being anonymous and keeps its user id. Fails with
  // CredentialAlreadyInUse when another account owns the identity,
  // ProviderAlreadyLinked when the account already has one of that
  // provider, NoSignedInUser when nobody is signed in.
  virtual void LinkWithCredentialAsync(const Credential& credential, TaskCallback<FirebaseUser> done) = 0;

  virtual void SignOut() = 0;

  // The instance the game talks to: the one installed by the application
  // (not owned), or else an embedded one over the data folder.
  static FirebaseAuth& DefaultInstance();
  static void SetDefaultInstance(FirebaseAuth* instance);
};

}  // namespace services
