#pragma once
// Credentials of the Play Games identity provider, made from the server
// authorization code that Play Games hands out after a sign-in.

#include <string>

#include "services/firebase/auth/Credential.h"

namespace services {

struct PlayGamesAuthProvider {
  static constexpr const char* kProviderId = "playgames.google.com";

  static Credential GetCredential(const std::string& serverAuthCode) { return {kProviderId, serverAuthCode}; }
};

}  // namespace services
