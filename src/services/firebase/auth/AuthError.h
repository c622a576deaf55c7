#pragma once
// Codes of failed authentication steps (TaskResult::errorCode), numbered as
// the cloud service numbers them: the game compares against
// CredentialAlreadyInUse (10) and logs the names.

#include <string>

namespace services {

enum class AuthError {
  None = 0,
  Failure = 1,                  // the service failed the step for another reason
  InvalidCredential = 4,        // malformed, unknown, used or expired credential
  OperationNotAllowed = 7,      // the credential's provider is not enabled
  CredentialAlreadyInUse = 10,  // the credential belongs to another account
  ProviderAlreadyLinked = 15,   // the account already has an identity of that provider
  NetworkRequestFailed = 19,    // no network connection
  NoSignedInUser = 24,          // linking with nobody signed in
};

std::string AuthErrorName(AuthError error);
// The name of a TaskResult error code ("Failure" for codes not listed).
std::string AuthErrorName(int code);

}  // namespace services
