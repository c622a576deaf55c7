#pragma once
// The bus handlers of one object, kept for its life so that stopping
// removes exactly what starting added, in the order they were added.

#include <utility>
#include <vector>

#include "core/EventManager.h"

class BusHandlers {
 public:
  void Add(EventManager::_events event, EventManager::Listener listener) {
    mHandlers.push_back({event, std::move(listener)});
  }

  void StartListening() const {
    for (const Handler& handler : mHandlers)
      EventManager::StartListening(EventManager::getEventName(handler.event), handler.listener);
  }

  // While the scene shuts down the bus may already be gone: nothing to remove then.
  void StopListening() const {
    if (!EventManager::exists()) return;
    for (const Handler& handler : mHandlers)
      EventManager::StopListening(EventManager::getEventName(handler.event), handler.listener);
  }

 private:
  struct Handler {
    EventManager::_events event;
    EventManager::Listener listener;
  };
  std::vector<Handler> mHandlers;
};
