#pragma once
// A list of listeners that a UI element calls (a button's click, a
// dropdown's new value). Invoking calls a copy of the list, so a listener
// may add or remove listeners, itself included; changes count from the
// next call.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  ListenerId AddListener(Listener listener) {
    const ListenerId id = mNextId++;
    mListeners.emplace_back(id, std::move(listener));
    return id;
  }
  bool RemoveListener(ListenerId id) {
    for (auto it = mListeners.begin(); it != mListeners.end(); ++it)
      if (it->first == id) {
        mListeners.erase(it);
        return true;
      }
    return false;
  }
  void RemoveAllListeners() { mListeners.clear(); }
  int listenerCount() const { return static_cast<int>(mListeners.size()); }

  void Invoke(Args... args) const {
    const auto snapshot = mListeners;
    for (const auto& entry : snapshot)
      if (entry.second) entry.second(args...);
  }

 private:
  std::vector<std::pair<ListenerId, Listener>> mListeners;
  ListenerId mNextId = 1;
};

}  // namespace engine
