#pragma once
// The listeners of one puzzle object, registered together on the bus and
// removed together. The puzzle pieces and the highlight circle register as
// soon as they are created (so they hear a puzzle start even before their
// first enable has run) and again whenever they are enabled after a
// disable; Add() and Remove() are idempotent, so the two calls never
// register a listener twice.

#include <utility>
#include <vector>

#include "core/EventManager.h"

class BusSubscription {
 public:
  void Listen(EventManager::_events event, EventManager::Listener listener) {
    mHandlers.push_back({event, std::move(listener)});
  }
  void Add() {
    if (mListening) return;
    for (const Handler& handler : mHandlers)
      EventManager::StartListening(EventManager::getEventName(handler.event), handler.listener);
    mListening = true;
  }
  // Skipped while the scene shuts down and the bus is gone.
  void Remove() {
    if (!mListening) return;
    mListening = false;
    if (!EventManager::exists()) return;
    for (const Handler& handler : mHandlers)
      EventManager::StopListening(EventManager::getEventName(handler.event), handler.listener);
  }
  bool listening() const { return mListening; }

 private:
  struct Handler {
    EventManager::_events event;
    EventManager::Listener listener;
  };
  std::vector<Handler> mHandlers;
  bool mListening = false;
};
