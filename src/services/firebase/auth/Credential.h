#pragma once
// A sign-in credential: which identity provider vouches for the player and
// the proof it issued (for Play Games, a one-time server authorization
// code). The proof is a secret: it is never logged or stored.

#include <string>

namespace services {

struct Credential {
  std::string provider;  // the provider id, e.g. "playgames.google.com"
  std::string secret;    // the provider's proof

  bool IsValid() const { return !provider.empty() && !secret.empty(); }
};

}  // namespace services
