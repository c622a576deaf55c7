/*
 * Keeps two handler lists in one shared block and calls them from tasks posted to the main-thread
 * dispatcher. Each task holds just a weak pointer to the block, so destroying the object turns
 * queued tasks into no-ops. Adding a token handler also looks up the token, first in memory, then
 * in the file, then by making a new one, and queues a call for that handler alone. A message goes
 * to the whole message list.
 */
#include "services/firebase/messaging/EmbeddedCloudMessaging.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/RandomIdentifier.h"

namespace services {
namespace {

constexpr std::size_t kTokenLength = 64;

template <class Handler>
void RemoveById(std::vector<std::pair<MessagingHandlerId, Handler>>& handlers, MessagingHandlerId id) {
  // An id that is not in the list, 0 included, removes nothing.
  handlers.erase(
      std::remove_if(handlers.begin(), handlers.end(), [id](const auto& entry) { return entry.first == id; }),
      handlers.end());
}

}  // namespace

EmbeddedCloudMessaging::EmbeddedCloudMessaging(MessagingSettings settings, const std::filesystem::path& dataFolder)
    : mSettings(settings), mFile(dataFolder / kFileName) {}

std::string EmbeddedCloudMessaging::Token() {
  if (!mToken.empty()) return mToken;
  if (const auto text = engine::AtomicFile::Read(mFile)) {
    const nlohmann::json stored = nlohmann::json::parse(*text, nullptr, false);
    // The tests run left to right. Text that is not JSON yields a discarded value instead of an
    // exception, fails is_object and falls through to a new token.
    if (stored.is_object() && stored.contains("token") && stored["token"].is_string() &&
        !stored["token"].get<std::string>().empty()) {
      mToken = stored["token"].get<std::string>();
      return mToken;
    }
    engine::Log::Warning("CloudMessaging: " + mFile.filename().string() + " holds no token; registering anew");
  }
  mToken = MakeRandomIdentifier(kTokenLength);
  engine::AtomicFile::Write(mFile, nlohmann::json{{"token", mToken}}.dump(2) + "\n");
  engine::Log::Info("CloudMessaging: registered this device for messages");
  return mToken;
}

MessagingHandlerId EmbeddedCloudMessaging::AddTokenReceivedHandler(TokenReceivedHandler handler) {
  // Both lists draw on one counter: a token handler added first gets 1, a message handler added
  // next gets 2.
  const MessagingHandlerId id = mHandlers->nextId++;
  mHandlers->token.emplace_back(id, std::move(handler));
  // With registration off the handler is kept, but Token() is not called from here, so adding it
  // creates no file.
  if (!mSettings.tokenRegistrationEnabled) return id;
  // Like the phone's service, the token arrives later, never inside the call.
  engine::MainThreadDispatcher::Instance().Post(
      [weakHandlers = std::weak_ptr<Handlers>(mHandlers), id, args = TokenReceivedEventArgs{Token()}] {
        // The handler is looked up by id when the task runs, so one removed in the meantime is not
        // called.
        const auto handlers = weakHandlers.lock();
        if (!handlers) return;
        for (const auto& [handlerId, handler] : handlers->token)
          if (handlerId == id && handler) return handler(args);
      });
  return id;
}

void EmbeddedCloudMessaging::RemoveTokenReceivedHandler(MessagingHandlerId id) { RemoveById(mHandlers->token, id); }

MessagingHandlerId EmbeddedCloudMessaging::AddMessageReceivedHandler(MessageReceivedHandler handler) {
  const MessagingHandlerId id = mHandlers->nextId++;
  mHandlers->message.emplace_back(id, std::move(handler));
  return id;
}

void EmbeddedCloudMessaging::RemoveMessageReceivedHandler(MessagingHandlerId id) { RemoveById(mHandlers->message, id); }

void EmbeddedCloudMessaging::DeliverLocalMessage(FirebaseMessage message) {
  // The calling thread takes a weak pointer and leaves the lists alone; they are read inside the
  // task, which keeps them free of locks.
  engine::MainThreadDispatcher::Instance().Post(
      [weakHandlers = std::weak_ptr<Handlers>(mHandlers), args = MessageReceivedEventArgs{std::move(message)}] {
        const auto handlers = weakHandlers.lock();
        if (!handlers) return;
        // A handler may add or remove handlers: call the ones present now.
        const auto current = handlers->message;
        // Looping over the copy keeps the iterators valid. A handler added during this loop first
        // sees the next message, and one removed during it still gets this one.
        for (const auto& [id, handler] : current)
          if (handler) handler(args);
      });
}

}  // namespace services
