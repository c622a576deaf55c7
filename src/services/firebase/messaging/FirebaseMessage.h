#pragma once
// A cloud message as the messaging service hands it to the game, and the
// arguments of the two messaging events (plain records).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct FirebaseMessage {
  std::string from;  // the sender (a topic or the project's sender id)
  std::string messageId;
  std::map<std::string, std::string> data;  // the message's key-value data
  // The raw payload, when the message carries one.
  std::optional<std::vector<std::uint8_t>> rawData;
};

struct TokenReceivedEventArgs {
  std::string token;  // the device's registration token for messages
};

struct MessageReceivedEventArgs {
  FirebaseMessage message;
};

}  // namespace services
