#pragma once
// Live events on a query, as the cloud SDK raises them: a child entered the
// query's result, changed while inside it, or left it. Events reach the
// handlers on the main thread, in the order they happened; none arrives
// after the listener was removed.

#include <cstdint>
#include <functional>
#include <string>

#include "services/firebase/database/DataSnapshot.h"

namespace services {

using ListenerId = std::uint64_t;  // 0 is never a listener

enum class ChildEventType { Added, Changed, Removed };

struct ChildEvent {
  ChildEventType type = ChildEventType::Added;
  DataSnapshot snapshot;         // the child (for Removed: its last value)
  std::string previousChildKey;  // the child before it in query order; "" when first (or removed)
};

struct ChildListener {
  std::function<void(const ChildEvent&)> onChildAdded;
  std::function<void(const ChildEvent&)> onChildChanged;
  std::function<void(const ChildEvent&)> onChildRemoved;
  // The query could not be watched (bad query, database unavailable): the
  // listener is dropped and no further event comes. Code: DatabaseErrorCode.
  std::function<void(int errorCode, const std::string& message)> onCancelled;

  // Hands the event to the handler of its type, when there is one.
  void Raise(const ChildEvent& event) const {
    const auto& handler = event.type == ChildEventType::Added     ? onChildAdded
                          : event.type == ChildEventType::Changed ? onChildChanged
                                                                  : onChildRemoved;
    if (handler) handler(event);
  }
};

}  // namespace services
