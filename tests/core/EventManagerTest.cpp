/*
 * Checks the event bus that passes named events, with an optional record, to registered listeners.
 * Two components on separate objects write their calls into one shared list, so a test can
 * register them in some order, raise an event and compare the whole sequence. Events are addressed
 * by the name derived from their enumeration value. The bus lives in a scene, and the last tests
 * look at what happens when there is none or when its scene is replaced.
 */
#include "core/EventManager.h"

#include <gtest/gtest.h>

#include <regex>

#include "content/Question.h"
#include "engine/EngineFixture.h"

using Event = EventManager::_events;
using Param = EventManager::EventParam;

namespace {
// A listening object as the game writes them: listeners kept in fields.
class Listening : public engine::Component {
 public:
  std::vector<std::string>* calls = nullptr;
  std::string label;
  // Keeps the address and not a copy, so a test can tell whether it was handed the raiser's own
  // record. It may be read only while that record exists.
  const Param* lastParam = nullptr;
  // Each listener is tied to this object as well as to a method, so the same method on another
  // object counts as a different listener. The field is reused for removal, which needs a matching
  // listener.
  EventManager::Listener mFirst{this, &Listening::OnFirst};
  EventManager::Listener mSecond{this, &Listening::OnSecond};
  void OnFirst(Param* p) { lastParam = p; calls->push_back(label + ".first"); }
  void OnSecond(Param*) { calls->push_back(label + ".second"); }
};

// Takes the number after the last colon: a line ending in ":12" gives 12. The event name stands
// between two colons, so searching from the front would find the wrong one.
int CountInLine(const std::string& line) {
  return std::stoi(line.substr(line.rfind(':') + 1));
}
}  // namespace

class EventManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    LoadScene([this](engine::Scene& s) {
      s.CreateGameObject("EventManager").AddComponent<EventManager>();
      a = &s.CreateGameObject("A").AddComponent<Listening>();
      b = &s.CreateGameObject("B").AddComponent<Listening>();
    });
    // Both objects share one list, which makes the order between them visible. The pointers are
    // set after the scene is built and must be in place before the first raise, because the
    // listeners write through them unchecked.
    a->calls = b->calls = &calls;
    a->label = "a";
    b->label = "b";
  }
  static std::string Name(Event e) { return EventManager::getEventName(e); }

  std::vector<std::string> calls;
  Listening* a = nullptr;
  Listening* b = nullptr;
};

TEST_F(EventManagerTest, NamesFollowTheEnumerationInValueOrder) {
  const std::pair<Event, const char*> cases[] = {
      {Event::DROPPABLE_OBJECT_PICKED, "DROPPABLE_OBJECT_PICKED"},
      {Event::ROUND_ENDED, "ROUND_ENDED"},
      {Event::ENABLE_NATIONAL_PARKS, "ENABLE_NATIONAL_PARKS"},
      {Event::WINDOW_CHANGED, "WINDOW_CHANGED"},
      {Event::FRIEND_ADDED, "FRIEND_ADDED"},
      {Event::PUZZLE_PIECE_OBJECT_RELEASED, "PUZZLE_PIECE_OBJECT_RELEASED"},
  };
  for (const auto& [event, name] : cases) EXPECT_EQ(Name(event), name);
  // Pinning this value catches an event inserted or removed further up, which would shift the
  // numbers after it.
  EXPECT_EQ(static_cast<int>(Event::PUZZLE_PIECE_OBJECT_RELEASED), 29);
  // A gap in the name table would leave an event with an empty name, and callers address the bus
  // by name.
  for (int i = 0; i < EventManager::kEventCount; ++i) EXPECT_FALSE(EventManager::EVENTS[i].empty()) << i;
}

// Registering a listener twice is not merged into one entry, so code that starts listening twice
// is also called twice.
TEST_F(EventManagerTest, ListenersRunInRegistrationOrderAndDuplicatesRunTwice) {
  EventManager::StartListening(Name(Event::NEXT_QUESTION), a->mFirst);
  EventManager::StartListening(Name(Event::NEXT_QUESTION), b->mFirst);
  EventManager::StartListening(Name(Event::NEXT_QUESTION), a->mFirst);
  EventManager::TriggerEvent(Name(Event::NEXT_QUESTION), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.first", "b.first", "a.first"}));
}

// With first, second, first registered, removing "first" must take the last entry and leave first,
// second. Had the earlier one gone, the calls would come out as second, first. Removing something
// that was not registered changes nothing.
TEST_F(EventManagerTest, StopListeningRemovesOneMatchingRegistrationOnly) {
  const std::string name = Name(Event::HINT_REQUESTED);
  EventManager::StartListening(name, a->mFirst);
  EventManager::StartListening(name, a->mSecond);
  EventManager::StartListening(name, a->mFirst);
  EventManager::StopListening(name, a->mFirst);   // the later of the two goes
  EventManager::StopListening(name, b->mFirst);   // not registered: nothing
  EventManager::StopListening(Name(Event::GEM_USED), a->mFirst);  // never registered name
  EventManager::TriggerEvent(name, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.first", "a.second"}));
}

// Covers two different states: a name whose only listener has been removed, and one that had none
// to begin with.
TEST_F(EventManagerTest, RaisingWithNoListenersLeftOrNoneEverOnlyLogs) {
  const std::string name = Name(Event::COIN_ADDED_TO_CHEST);
  EventManager::StartListening(name, a->mFirst);
  EventManager::StopListening(name, a->mFirst);
  EventManager::TriggerEvent(name, nullptr);
  EventManager::TriggerEvent(Name(Event::SIGNIN_COMPLETED), nullptr);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.Contains("TriggerEvent:COIN_ADDED_TO_CHEST:"));
  EXPECT_TRUE(log.Contains("TriggerEvent:SIGNIN_COMPLETED:"));
}

// The two raises without a record show the same number, and the one with a record shows one more.
// The tests compare against the first line because the counter's starting value is not assumed.
TEST_F(EventManagerTest, LogCounterRisesOnlyForRaisesThatCarryAPayload) {
  Param param;
  EventManager::TriggerEvent(Name(Event::HIDE_OBJECTS), nullptr);
  EventManager::TriggerEvent(Name(Event::HIDE_OBJECTS), nullptr);
  EventManager::TriggerEvent(Name(Event::CORRECT_ANSWER), &param);
  std::vector<std::string> lines;
  // A match at position 0 keeps only lines that begin with the prefix, so other log output does
  // not disturb the count of three.
  for (const auto& line : log.sink().Lines())
    if (line.rfind("TriggerEvent:", 0) == 0) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  // The optional minus sign means the counter is not required to be positive.
  const std::regex shape("TriggerEvent:[A-Z_]+:-?[0-9]+");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, shape)) << line;
  const int first = CountInLine(lines[0]);
  EXPECT_EQ(CountInLine(lines[1]), first);
  EXPECT_EQ(CountInLine(lines[2]), first + 1);
  // 28 characters are the 13 of "TriggerEvent:", the 14 of the event name and the closing colon.
  EXPECT_EQ(lines[2].substr(0, 28), "TriggerEvent:CORRECT_ANSWER:");
}

TEST_F(EventManagerTest, ListenersSeeThePayloadDuringTheCall) {
  EventManager::StartListening(Name(Event::CORRECT_ANSWER), a->mFirst);
  Param param;
  param.Clear();
  param.paramStr = "Kerala";
  param.label = Question::Label::STATE_NAMES;
  EventManager::TriggerEvent(Name(Event::CORRECT_ANSWER), &param);
  // Equal addresses show that listeners get the raiser's record itself. The record is a local that
  // is still alive here, so reading it through the stored pointer is valid.
  ASSERT_EQ(a->lastParam, &param);
  EXPECT_EQ(a->lastParam->paramStr, "Kerala");
}

// A listener may remove itself while it is being called. The first raise still reaches both, so
// the one after it is not skipped; the second raise reaches only the other listener. That gives
// one call for the remover and two for the other.
TEST_F(EventManagerTest, ChangesMadeByAListenerApplyFromTheNextRaise) {
  struct SelfRemoving : engine::Component {
    int calls = 0;
    EventManager::Listener mListener{this, &SelfRemoving::On};
    void On(Param*) {
      ++calls;
      EventManager::StopListening(EventManager::getEventName(Event::WINDOW_CHANGED), mListener);
    }
  };
  auto& remover = world().Find("A")->AddComponent<SelfRemoving>();
  EventManager::StartListening(Name(Event::WINDOW_CHANGED), remover.mListener);
  EventManager::StartListening(Name(Event::WINDOW_CHANGED), b->mFirst);
  EventManager::TriggerEvent(Name(Event::WINDOW_CHANGED), nullptr);
  EventManager::TriggerEvent(Name(Event::WINDOW_CHANGED), nullptr);
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b.first", "b.first"}));
}

// A new record has the type NORMAL, a cleared one ANY. Code that fills a record by hand therefore
// gets a different type depending on whether it called Clear first.
TEST(EventParamTest, FreshAndClearedRecordsDifferOnlyInType) {
  Param param;
  EXPECT_EQ(param.type, Question::Type::NORMAL);
  param.paramStr = "x";
  param.paramStr2 = "y";
  // Every field gets a value other than its cleared one, so a field that Clear forgot would show
  // up below.
  param.paramInt = param.paramInt2 = param.paramInt3 = param.paramInt4 = param.paramInt5 = 7;
  param.paramFloat = 1.5f;
  param.paramBool = param.paramBool2 = true;
  param.vector = {1, 2, 3};
  param.label = Question::Label::CITY_NAMES;
  param.Clear();
  EXPECT_EQ(param.type, Question::Type::ANY);
  EXPECT_EQ(param.paramStr, "");
  EXPECT_EQ(param.paramStr2, "");
  // A single forgotten field would add its 7, so the sum is enough to check all five.
  EXPECT_EQ(param.paramInt + param.paramInt2 + param.paramInt3 + param.paramInt4 + param.paramInt5, 0);
  EXPECT_EQ(param.paramFloat, 0);
  EXPECT_FALSE(param.paramBool || param.paramBool2);
  EXPECT_EQ(param.vector, (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(param.label, Question::Label::NONE);
}

// Starts without a bus, which the other fixture would create.
class EventManagerMissingTest : public EngineTest {};

// Code may raise events in a scene that has no bus: the call logs an error and returns.
TEST_F(EventManagerMissingTest, WithoutABusInTheSceneOperationsLogAnErrorAndDoNothing) {
  LoadScene([](engine::Scene& s) { s.CreateGameObject("Lonely"); });
  EXPECT_FALSE(EventManager::exists());
  EXPECT_EQ(EventManager::instance(), nullptr);
  EventManager::TriggerEvent(EventManager::getEventName(Event::NEXT_QUESTION), nullptr);
  EXPECT_TRUE(log.Contains("exactly one active EventManager"));
}

TEST_F(EventManagerMissingTest, TheBusIsForgottenWhenItsSceneGoes) {
  LoadScene([](engine::Scene& s) { s.CreateGameObject("EventManager").AddComponent<EventManager>(); });
  // The bus is looked up before the scene changes, so there is a found instance to forget. If it
  // were kept, the static access would hand out an object that no longer exists.
  ASSERT_NE(EventManager::instance(), nullptr);
  EXPECT_TRUE(EventManager::exists());
  LoadScene([](engine::Scene& s) { s.CreateGameObject("Other"); }, "Other");
  EXPECT_FALSE(EventManager::exists());
}
