#pragma once
// Where the cloud services other than authentication get the signed-in
// player's ID token to send with their requests. Asked on the main thread;
// the token arrives on the main thread, later (a refresh may go over the
// network first).

#include <functional>
#include <string>

namespace services {

class IdTokenSource {
 public:
  using TokenArrival = std::function<void(const std::string& token)>;

  virtual ~IdTokenSource() = default;
  // Hands `done` a token valid for a while yet (refreshed first when it is
  // about to expire), or a freshly issued one when `forceRefresh` (the
  // server refused the last one). Empty when nobody is signed in or no
  // token can be had.
  virtual void RequestIdToken(bool forceRefresh, TokenArrival done) = 0;
};

}  // namespace services
