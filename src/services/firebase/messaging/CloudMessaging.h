#pragma once
// Cloud messaging: the device's registration token and the messages sent to
// it reach the game through two events. Handlers are added and removed on
// the main thread and always called on the main thread, in the order they
// were added.

#include <functional>

#include "services/firebase/messaging/FirebaseMessage.h"

namespace services {

using TokenReceivedHandler = std::function<void(const TokenReceivedEventArgs&)>;
using MessageReceivedHandler = std::function<void(const MessageReceivedEventArgs&)>;
// Names one added handler, for removing it; 0 names none.
using MessagingHandlerId = int;

class CloudMessaging {
 public:
  virtual ~CloudMessaging() = default;

  virtual MessagingHandlerId AddTokenReceivedHandler(TokenReceivedHandler handler) = 0;
  virtual void RemoveTokenReceivedHandler(MessagingHandlerId id) = 0;
  virtual MessagingHandlerId AddMessageReceivedHandler(MessageReceivedHandler handler) = 0;
  virtual void RemoveMessageReceivedHandler(MessagingHandlerId id) = 0;

  // The instance the game talks to: the one installed by the application
  // (not owned), or else an embedded one over the data folder.
  static CloudMessaging& DefaultInstance();
  static void SetDefaultInstance(CloudMessaging* instance);
};

}  // namespace services
