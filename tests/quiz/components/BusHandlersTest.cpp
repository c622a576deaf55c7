/*
 * Checks that a group of event handlers can be put on the event bus and taken off it as one. An
 * object adds its handlers to the group when it is built, but they hear nothing until
 * StartListening. The handlers write their names into a shared list of calls, which shows both who
 * was called and in what order. A listener registered outside the group shows that stopping
 * removes no more than the group's own.
 */
#include "quiz/BusHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"

using Event = EventManager::_events;

namespace {

// An object with three handlers for two events, kept in one BusHandlers,
// and a listener of its own outside them.
struct Listening {
  std::vector<std::string> calls;
  BusHandlers handlers;
  EventManager::Listener outside{this, &Listening::OnOutside};

  Listening() {
    handlers.Add(Event::NEXT_QUESTION, {this, &Listening::OnNextFirst});
    handlers.Add(Event::HINT_REQUESTED, {this, &Listening::OnHint});
    // Added after the hint handler on purpose: the two handlers of NEXT_QUESTION must run in the
    // order they were added, even with another event's between them.
    handlers.Add(Event::NEXT_QUESTION, {this, &Listening::OnNextSecond});
  }
  void OnNextFirst(EventManager::EventParam*) { calls.push_back("next.first"); }
  void OnNextSecond(EventManager::EventParam*) { calls.push_back("next.second"); }
  void OnHint(EventManager::EventParam*) { calls.push_back("hint"); }
  void OnOutside(EventManager::EventParam*) { calls.push_back("outside"); }
};

void Raise(Event event) { EventManager::TriggerEvent(EventManager::getEventName(event), nullptr); }

}  // namespace

class BusHandlersTest : public EngineTest {};

TEST_F(BusHandlersTest, StartingRegistersEveryHandlerInOrderAndStoppingRemovesExactlyThose) {
  LoadScene([](engine::Scene& s) { s.CreateGameObject("EventManager").AddComponent<EventManager>(); });
  Listening object;
  Raise(Event::NEXT_QUESTION);
  EXPECT_TRUE(object.calls.empty()) << "nothing listens before the start";

  object.handlers.StartListening();
  // Registered after the group, so it is called third for NEXT_QUESTION, behind both of the
  // group's handlers.
  EventManager::StartListening(EventManager::getEventName(Event::NEXT_QUESTION), object.outside);
  Raise(Event::NEXT_QUESTION);
  Raise(Event::HINT_REQUESTED);
  EXPECT_EQ(object.calls, (std::vector<std::string>{"next.first", "next.second", "outside", "hint"}));

  object.calls.clear();
  object.handlers.StopListening();
  Raise(Event::NEXT_QUESTION);
  Raise(Event::HINT_REQUESTED);
  EXPECT_EQ(object.calls, (std::vector<std::string>{"outside"}));
}

TEST_F(BusHandlersTest, StoppingOnceTheBusIsGoneLooksForNoBus) {
  LoadScene([](engine::Scene&) {});  // a scene shutting down: its bus already destroyed
  Listening object;
  // With no bus in the scene, stopping must return quietly and not log the complaint about a
  // missing EventManager.
  object.handlers.StopListening();
  EXPECT_FALSE(log.Contains("there must be exactly one active EventManager"));
}
