#pragma once
// What the authentication service asks of the Play Games backend: turning
// a server authorization code into the Play Games player it was issued for.
// A code is good for one exchange only. Called from the authentication
// service's worker thread, so implementations are thread-safe.

#include <optional>
#include <string>

namespace services {

struct PlayGamesIdentity {
  std::string playerId;  // stable for one Play Games player
  std::string displayName;
  std::string avatarUrl;  // empty when the player has no picture
};

class PlayGamesCodeExchange {
 public:
  virtual ~PlayGamesCodeExchange() = default;
  // The player the code was issued for; none for an unknown or used code.
  virtual std::optional<PlayGamesIdentity> RedeemServerAuthCode(const std::string& code) = 0;
};

}  // namespace services
