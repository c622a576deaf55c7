#pragma once
// Where the cloud services other than authentication get the signed-in
// player's ID token to send with their requests. Called from their worker
// threads; may block while a token is refreshed over the network.

#include <string>

namespace services {

class IdTokenSource {
 public:
  virtual ~IdTokenSource() = default;
  // A token valid for a while yet (refreshed first when it is about to
  // expire), or a freshly issued one when `forceRefresh` (the server refused
  // the last one). Empty when nobody is signed in or no token can be had.
  virtual std::string IdToken(bool forceRefresh) = 0;
};

}  // namespace services
