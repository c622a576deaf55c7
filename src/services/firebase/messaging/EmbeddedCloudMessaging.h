#pragma once
// Cloud messaging on this machine. No server sends messages here; the
// device still has a registration token, made once and kept in
// "messaging.json" in the data folder, and every token handler receives it
// on the main thread at the start of the frame after it was added (when
// token registration is enabled). DeliverLocalMessage hands a message to
// the message handlers the same way a pushed message would arrive, so the
// game's handling of messages can be exercised without a server.
//
// Handlers are added and removed on the main thread; DeliverLocalMessage may
// be called from any thread. Deliveries still queued when the object dies
// are dropped.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/firebase/messaging/CloudMessaging.h"
#include "services/firebase/messaging/MessagingSettings.h"

namespace services {

class EmbeddedCloudMessaging : public CloudMessaging {
 public:
  static constexpr const char* kFileName = "messaging.json";

  EmbeddedCloudMessaging(MessagingSettings settings, const std::filesystem::path& dataFolder);

  MessagingHandlerId AddTokenReceivedHandler(TokenReceivedHandler handler) override;
  void RemoveTokenReceivedHandler(MessagingHandlerId id) override;
  MessagingHandlerId AddMessageReceivedHandler(MessageReceivedHandler handler) override;
  void RemoveMessageReceivedHandler(MessagingHandlerId id) override;

  // Any thread: the message reaches the message handlers on the main thread.
  void DeliverLocalMessage(FirebaseMessage message);

  // The device's registration token (made on first use, then kept).
  std::string Token();

 private:
  // Shared with queued deliveries, which may run after this object died.
  struct Handlers {
    std::vector<std::pair<MessagingHandlerId, TokenReceivedHandler>> token;
    std::vector<std::pair<MessagingHandlerId, MessageReceivedHandler>> message;
    MessagingHandlerId nextId = 1;
  };

  const MessagingSettings mSettings;
  const std::filesystem::path mFile;
  std::string mToken;  // empty until first asked for
  std::shared_ptr<Handlers> mHandlers = std::make_shared<Handlers>();
};

}  // namespace services
