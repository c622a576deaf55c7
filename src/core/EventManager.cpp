/*
 * Keeps, for each event name, a chain of listeners and calls them in registration order. The
 * static operations go through instance(), which finds the scene's bus once and caches it until
 * that bus is destroyed. Without a bus, registering, unregistering and raising do nothing beyond
 * logging.
 */
#include "core/EventManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"

// Indexed by the numeric value of _events, so the order must match the enumeration: ROUND_ENDED is
// 5 and picks the sixth string. A missing entry would still compile and leave an empty name at the
// end.
const std::array<std::string, EventManager::kEventCount> EventManager::EVENTS = {
    "DROPPABLE_OBJECT_PICKED",
    "DROPPABLE_OBJECT_RELEASED",
    "CORRECT_ANSWER",
    "ENABLE_DROPPABLE",
    "DROPPABLE_DROPPED_AT_CORRECT_ANSWER",
    "ROUND_ENDED",
    "NEXT_QUESTION",
    "ENABLE_NATIONAL_PARKS",
    "DISABLE_NATIONAL_PARKS",
    "HIDE_OBJECTS",
    "RIGHT_ANSWER_GIVEN_BY_USER",
    "COIN_ADDED_TO_CHEST",
    "WINDOW_CHANGED",
    "HINT_REQUESTED",
    "TIME_UP_ANIMATION_ENDED",
    "WELL_DONE_ANIMATION_ENDED",
    "SIGNIN_COMPLETED",
    "SHOW_CORRECT_ANSWER",
    "DROPPABLE_DROPPED_AT_WRONG_ANSWER",
    "LOGGED_IN",
    "ROUND_STARTED",
    "GEM_USED",
    "WRONG_ANSWER",
    "FRIEND_ADDED",
    "PUZZLE_GAME_STARTED",
    "PUZZLE_GAME_ENDED",
    "PUZZLE_SHOW_NEXT_PIECE",
    "PUZZLE_PIECE_DROPPED_AT_CORRECT_ANSWER",
    "PUZZLE_PIECE_OBJECT_PICKED",
    "PUZZLE_PIECE_OBJECT_RELEASED",
};

void EventManager::EventParam::Clear() {
  *this = EventParam{};
  // Must follow the assignment, which has just set the type back to NORMAL.
  type = QuestionType::ANY;
}

std::string EventManager::getEventName(_events type) { return EVENTS.at(static_cast<size_t>(type)); }

EventManager::~EventManager() {
  // Only the cached bus clears the pointer; another instance going away must not disconnect the
  // one in use.
  if (eventManager == this) eventManager = nullptr;
}

void EventManager::OnDestroy() {
  if (eventManager == this) eventManager = nullptr;
}

EventManager* EventManager::instance() {
  if (!eventManager) {
    EventManager* found =
        engine::Engine::HasCurrent() ? engine::Engine::Current().world().FindObjectOfType<EventManager>() : nullptr;
    // A failed search is not remembered, so the next call searches and logs again.
    if (!found) {
      engine::Log::Error("EventManager: there must be exactly one active EventManager component in the scene.");
      return nullptr;
    }
    eventManager = found;
  }
  return eventManager;
}

void EventManager::StartListening(const std::string& eventName, const Listener& listener) {
  EventManager* bus = instance();
  if (!bus) return;
  // Equal listeners are not merged: one registered twice is called twice per raise and needs two
  // removals.
  bus->eventDictionary[eventName].push_back(listener);
}

void EventManager::StopListening(const std::string& eventName, const Listener& listener) {
  EventManager* bus = instance();
  if (!bus) return;
  auto entry = bus->eventDictionary.find(eventName);
  if (entry == bus->eventDictionary.end()) return;
  // The most recently added equal registration goes; the entry stays.
  auto& chain = entry->second;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (*it == listener) {
      // A reverse iterator's base() lies one element further on, hence the step first: for the
      // chain A, B, A this erases the last A. Erasing invalidates the iterators, so the loop must
      // end here.
      chain.erase(std::next(it).base());
      break;
    }
  }
}

void EventManager::TriggerEvent(const std::string& eventName, EventParam* eventParam) {
  if (eventParam) ++mCount;
  engine::Log::Info("TriggerEvent:" + eventName + ":" + std::to_string(mCount));
  EventManager* bus = instance();
  if (!bus) return;
  auto entry = bus->eventDictionary.find(eventName);
  if (entry == bus->eventDictionary.end() || entry->second.empty()) return;
  // The chain as it stands now: listeners added or removed by a listener
  // take effect from the next raise on.
  const std::vector<Listener> chain = entry->second;
  // All listeners get the same record, so a change made by one is seen by those after it.
  for (const Listener& listener : chain) listener(eventParam);
}
