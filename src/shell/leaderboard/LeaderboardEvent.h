#pragma once
// One of the leaderboard's events: handlers added by the game, raised with
// the component as sender, on the main thread only. A handler may add or
// remove handlers while it runs; the change counts from the next raise.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class LeaderboardController;

template <class Args>
class LeaderboardEvent {
 public:
  using Handler = std::function<void(LeaderboardController& sender, const Args& args)>;
  using HandlerId = std::uint64_t;  // 0 is never a handler

  HandlerId Add(Handler handler) {
    const HandlerId id = ++mLastId;
    mHandlers.emplace_back(id, std::move(handler));
    return id;
  }
  void Remove(HandlerId id) {
    std::erase_if(mHandlers, [id](const auto& entry) { return entry.first == id; });
  }
  bool HasHandlers() const { return !mHandlers.empty(); }

  void Raise(LeaderboardController& sender, const Args& args) const {
    const auto handlers = mHandlers;  // a handler may change the list
    for (const auto& [id, handler] : handlers) handler(sender, args);
  }

 private:
  std::vector<std::pair<HandlerId, Handler>> mHandlers;
  HandlerId mLastId = 0;
};

struct NoEventArgs {};
