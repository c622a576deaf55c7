#pragma once
// What the game asks of the Play Games client before signing in.

namespace services {

struct PlayGamesClientConfiguration {
  // Hand out server authorization codes, from which the cloud account's
  // credential is made.
  bool requestServerAuthCode = false;
  // Ask the backend for a new refresh token with every code.
  bool forceRefreshToken = false;
  bool requestIdToken = false;
};

}  // namespace services
