// The typed events beside the bus: a typed raise reaches the bus's own
// listeners with the record an untyped raiser fills by hand, an untyped
// raise reaches the typed listeners, and a stopped listener hears nothing.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameEvents.h"
#include "engine/EngineFixture.h"

using Event = EventManager::_events;
using Param = EventManager::EventParam;

namespace {

// The fields of two records that differ, by name; empty when equal.
std::vector<std::string> Differences(const Param& a, const Param& b) {
  // Collects names instead of returning a bool, so a failed comparison prints which fields are
  // wrong. A field added to the record needs a line here too, or a difference in it would go
  // unnoticed.
  std::vector<std::string> differ;
  const auto check = [&](bool same, const char* name) {
    if (!same) differ.push_back(name);
  };
  check(a.paramStr == b.paramStr, "paramStr");
  check(a.paramStr2 == b.paramStr2, "paramStr2");
  check(a.paramInt == b.paramInt, "paramInt");
  check(a.paramInt2 == b.paramInt2, "paramInt2");
  check(a.paramInt3 == b.paramInt3, "paramInt3");
  check(a.paramInt4 == b.paramInt4, "paramInt4");
  check(a.paramInt5 == b.paramInt5, "paramInt5");
  check(a.paramFloat == b.paramFloat, "paramFloat");
  check(a.paramBool == b.paramBool, "paramBool");
  check(a.paramBool2 == b.paramBool2, "paramBool2");
  check(a.vector == b.vector, "vector");
  check(a.label == b.label, "label");
  check(a.type == b.type, "type");
  return differ;
}

// An untyped listener as the hub writes them: a method taking the record.
struct UntypedRecorder {
  std::vector<std::optional<Param>> heard;  // nullopt: raised without a payload
  // Copies the record, because the raiser's own may be gone once the call returns. A null record
  // is noted as nullopt, which keeps "raised without data" apart from "raised with a cleared
  // record".
  void On(Param* record) { heard.push_back(record ? std::optional<Param>(*record) : std::nullopt); }
};

// One event with data: a sample of its struct, the record an untyped raiser
// fills for the same event, and the typed calls for the sample.
struct PayloadCase {
  // Has to equal the bus's own name for the event; the first test using the table checks that.
  const char* name;
  Event event;
  Param record;
  std::function<void()> raiseTyped;
  // A typed listener that notes, for every raise it hears, whether it heard the sample.
  std::function<GameEvents::Listening(std::vector<bool>& heardSample)> listenTyped;
  // The struct left as made, written into a cleared record, and a cleared record read back.
  std::function<Param()> writeDefault;
  std::function<bool()> clearedReadsAsDefault;
};

// Hides the struct type behind plain functions, so that samples of different structs fit into one
// table and one loop can test them all. Adding an event with data then takes just one more entry
// in the table.
template <class E>
PayloadCase Case(const char* name, E sample, const std::function<void(Param&)>& fillByHand) {
  Param record;
  // Cleared before it is filled, so fields the event does not use hold their cleared values,
  // including the type ANY where a new record would have NORMAL.
  record.Clear();
  fillByHand(record);
  return {name,
          E::kEvent,
          record,
          [sample] { GameEvents::Raise(sample); },
          [sample](std::vector<bool>& heardSample) {
            // The listener writes into the caller's vector through a reference, so that vector
            // must outlive the returned handle. The sample is captured by value because Case has
            // returned by the time the listener runs.
            return GameEvents::Listen<E>(
                [&heardSample, sample](const E& heard) { heardSample.push_back(heard == sample); });
          },
          [] {
            // Clearing comes first because Write may set only the fields its event uses, and the
            // rest have to match as well.
            Param written;
            written.Clear();
            GameEvents::Write(E{}, written);
            return written;
          },
          [] {
            Param cleared;
            cleared.Clear();
            // The opposite direction of the function above: a record with nothing filled in must
            // read as a struct nobody touched.
            return GameEvents::Read<E>(cleared) == E{};
          }};
}

// Every event with data, filled as its raisers and listeners in the game
// have always read it.
std::vector<PayloadCase> PayloadCases() {
  using namespace GameEvents;
  return {
      Case("CORRECT_ANSWER", CorrectAnswer{"Kerala", QuestionLabel::STATE_NAMES},
           [](Param& p) {
             // This event sends its label as a number in paramInt, whereas
             // RIGHT_ANSWER_GIVEN_BY_USER further down uses the record's label field. Listeners of
             // the two must look in different places.
             p.paramStr = "Kerala";
             p.paramInt = static_cast<int>(QuestionLabel::STATE_NAMES);
           }),
      Case("ENABLE_DROPPABLE", EnableDroppable{4}, [](Param& p) { p.paramInt = 4; }),
      Case("DROPPABLE_DROPPED_AT_CORRECT_ANSWER", DroppableDroppedAtCorrectAnswer{"Assam"},
           [](Param& p) { p.paramStr = "Assam"; }),
      Case("ROUND_ENDED", RoundEnded{7, 1, 2, 3, 1, 42.5f, true},
           [](Param& p) {
             // The seven members of the struct go in order into paramInt to paramInt5, then
             // paramFloat and paramBool.
             p.paramInt = 7;
             p.paramInt2 = 1;
             p.paramInt3 = 2;
             p.paramInt4 = 3;
             p.paramInt5 = 1;
             p.paramFloat = 42.5f;
             p.paramBool = true;
           }),
      Case("RIGHT_ANSWER_GIVEN_BY_USER",
           RightAnswerGivenByUser{"Ganga", "Which river flows past Varanasi?", 2, QuestionLabel::RIVER_NAMES,
                                  QuestionType::DROPPABLE},
           [](Param& p) {
             p.paramStr = "Ganga";
             p.paramStr2 = "Which river flows past Varanasi?";
             // The number goes into paramInt2, and paramInt stays at 0. A listener reading the
             // first integer would get nothing useful.
             p.paramInt2 = 2;
             p.label = QuestionLabel::RIVER_NAMES;
             p.type = QuestionType::DROPPABLE;
           }),
      Case("WINDOW_CHANGED", WindowChanged{GameWindow::GAME_SCORE_SCREEN},
           [](Param& p) { p.paramInt = static_cast<int>(GameWindow::GAME_SCORE_SCREEN); }),
      Case("PUZZLE_SHOW_NEXT_PIECE", PuzzleShowNextPiece{"Goa"}, [](Param& p) { p.paramStr = "Goa"; }),
      Case("PUZZLE_PIECE_DROPPED_AT_CORRECT_ANSWER", PuzzlePieceDroppedAtCorrectAnswer{"Punjab"},
           [](Param& p) { p.paramStr = "Punjab"; }),
      // The banners' ends carry a cleared record with nothing in it.
      Case("TIME_UP_ANIMATION_ENDED", TimeUpAnimationEnded{}, [](Param&) {}),
      Case("WELL_DONE_ANIMATION_ENDED", WellDoneAnimationEnded{}, [](Param&) {}),
  };
}

// Calls `visit` with a value of every event struct whose event carries no data.
template <class F>
void ForEachEventWithoutData(F&& visit) {
  // Makes one value of each event struct and walks through them with a fold. The choice is made by
  // a conditional expression, not by if constexpr, so `visit` must compile for the structs with
  // data too, even though it is not called for them, and it must return void.
  std::apply([&](auto... events) { ((GameEvents::CarriesRecord<decltype(events)> ? void() : visit(events)), ...); },
             GameEvents::AllEvents{});
}

// Puts a bus into the scene and holds one untyped listener, which the tests register for whichever
// event they are looking at.
class GameEventsTest : public EngineTest {
 protected:
  void SetUp() override {
    LoadScene([](engine::Scene& s) { s.CreateGameObject("EventManager").AddComponent<EventManager>(); });
  }
  static std::string Name(Event e) { return EventManager::getEventName(e); }
  void ListenUntyped(Event e) { EventManager::StartListening(Name(e), mUntypedListener); }

  UntypedRecorder untyped;
  // One listener object serves for both starting and stopping, since removal has to find the same
  // listener again.
  EventManager::Listener mUntypedListener{&untyped, &UntypedRecorder::On};
};

TEST_F(GameEventsTest, ATypedRaiseReachesAnUntypedListenerWithTheRecordARaiserFillsByHand) {
  for (const PayloadCase& c : PayloadCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Name(c.event), c.name);
    // Emptied for each case, so that exactly one entry afterwards means one call from this raise.
    untyped.heard.clear();
    ListenUntyped(c.event);
    c.raiseTyped();
    // Stopped before the checks, because an ASSERT that fails leaves the function at once, and the
    // registration would otherwise stay behind.
    EventManager::StopListening(Name(c.event), mUntypedListener);
    ASSERT_EQ(untyped.heard.size(), 1u);
    ASSERT_TRUE(untyped.heard[0].has_value()) << "an event with data comes with its record";
    EXPECT_EQ(Differences(*untyped.heard[0], c.record), std::vector<std::string>{});
  }
}

// The opposite direction to the test above: a record filled by hand must arrive as a struct equal
// to the sample.
TEST_F(GameEventsTest, AnUntypedRaiseReachesATypedListenerAsTheStruct) {
  for (const PayloadCase& c : PayloadCases()) {
    SCOPED_TRACE(c.name);
    std::vector<bool> heardSample;
    GameEvents::Listening listening = c.listenTyped(heardSample);
    // A copy, because the bus takes a pointer to a record that may be changed, while the case is
    // const and the fields below are altered.
    Param record = c.record;
    EventManager::TriggerEvent(Name(c.event), &record);
    // Fields no event reads, set by a careless raiser, change nothing.
    record.paramBool2 = true;
    record.vector = {1, 2, 3};
    EventManager::TriggerEvent(Name(c.event), &record);
    // Two hits: one for the plain record and one for the record with stray values in fields the
    // struct does not read.
    EXPECT_EQ(heardSample, (std::vector<bool>{true, true}));
  }
}

// Default values must agree in both directions. Otherwise a raiser that leaves a member unset
// would send something other than an untyped raiser does after Clear.
TEST_F(GameEventsTest, AStructLeftAsMadeIsTheClearedRecord) {
  Param cleared;
  cleared.Clear();
  for (const PayloadCase& c : PayloadCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Differences(c.writeDefault(), cleared), std::vector<std::string>{});
    EXPECT_TRUE(c.clearedReadsAsDefault());
  }
}

TEST_F(GameEventsTest, ATypedRaiseAlsoReachesTypedListenersOfItsOwnEventOnly) {
  const std::vector<PayloadCase> cases = PayloadCases();
  // Sized once and not resized later, because each listener holds a reference to its own element.
  // It is declared before the handles, so these are destroyed first and stop listening while the
  // vectors still exist.
  std::vector<std::vector<bool>> heard(cases.size());
  std::vector<GameEvents::Listening> listening;
  for (std::size_t i = 0; i < cases.size(); ++i) listening.push_back(cases[i].listenTyped(heard[i]));
  for (std::size_t raised = 0; raised < cases.size(); ++raised) {
    SCOPED_TRACE(cases[raised].name);
    // Clearing the inner vectors keeps them in place, so the listeners' references stay valid from
    // one raise to the next.
    for (auto& h : heard) h.clear();
    // All listeners are registered at this point, so a raise that leaked to another event would
    // show up in that event's vector.
    cases[raised].raiseTyped();
    for (std::size_t i = 0; i < cases.size(); ++i)
      EXPECT_EQ(heard[i], i == raised ? std::vector<bool>{true} : std::vector<bool>{}) << cases[i].name;
  }
}

TEST_F(GameEventsTest, EventsWithoutDataAreRaisedWithoutAPayloadAndHeardEitherWay) {
  int events = 0;
  ForEachEventWithoutData([&](auto event) {
    using E = decltype(event);
    SCOPED_TRACE(Name(E::kEvent));
    ++events;
    untyped.heard.clear();
    ListenUntyped(E::kEvent);
    int typedCalls = 0;
    // This listener takes no argument, which is the form for events without data. Its handle goes
    // at the end of the visit, so it does not hear the events that follow.
    GameEvents::Listening listening = GameEvents::Listen<E>([&typedCalls] { ++typedCalls; });
    GameEvents::Raise(E{});
    // Stops here if nothing arrived, since the next line reads the first entry.
    ASSERT_EQ(untyped.heard.size(), 1u);
    EXPECT_FALSE(untyped.heard[0].has_value()) << "no payload";
    // An untyped raiser may send a record or none; both are heard.
    Param record;
    EventManager::TriggerEvent(Name(E::kEvent), &record);
    EventManager::TriggerEvent(Name(E::kEvent), nullptr);
    // Three calls: the typed raise, the untyped one with a record and the untyped one without.
    EXPECT_EQ(typedCalls, 3);
    EventManager::StopListening(Name(E::kEvent), mUntypedListener);
  });
  // Adds the events visited here to those in the table and compares the sum with the size of the
  // enumeration. A new event that is in neither group makes this fail.
  EXPECT_EQ(events + static_cast<int>(PayloadCases().size()), EventManager::kEventCount)
      << "every event is either in the payload table or without data";
}

// Two listeners are registered for the same event, one that takes the data and one that takes
// nothing. With no record there is nothing to build the struct from, so the first is skipped with
// a log line while the second runs as usual.
TEST_F(GameEventsTest, AListenerOfTheDataSkipsARaiseWithoutPayloadAndSaysSo) {
  std::vector<GameEvents::RoundEnded> rounds;
  int roundsWithoutData = 0;
  GameEvents::Listeners listeners;
  listeners.On<GameEvents::RoundEnded>([&rounds](const GameEvents::RoundEnded& r) { rounds.push_back(r); })
      .On<GameEvents::RoundEnded>([&roundsWithoutData] { ++roundsWithoutData; });
  listeners.Start();
  EventManager::TriggerEvent(Name(Event::ROUND_ENDED), nullptr);
  EXPECT_TRUE(rounds.empty());
  EXPECT_EQ(roundsWithoutData, 1) << "a listener that reads nothing still hears it";
  EXPECT_TRUE(log.Contains("GameEvents: ROUND_ENDED came without its payload"));
  // One message only: the listener without an argument has nothing to complain about.
  EXPECT_EQ(log.sink().CountContaining("(Parameter 'obj')"), 1);
}

// Listen starts the handle straight away, and both Start and Stop may be repeated without effect.
// The count goes 1, stays at 1 while stopped, and reaches 2 after the restart; a doubled
// registration would have added two.
TEST_F(GameEventsTest, AStoppedListenerHearsNothingUntilStartedAgainAndNeverTwice) {
  int calls = 0;
  GameEvents::Listening listening = GameEvents::Listen<GameEvents::HintRequested>([&calls] { ++calls; });
  EXPECT_TRUE(listening.listening());
  listening.Start();  // already listening: still one registration
  GameEvents::Raise(GameEvents::HintRequested{});
  EXPECT_EQ(calls, 1);
  listening.Stop();
  listening.Stop();
  EXPECT_FALSE(listening.listening());
  GameEvents::Raise(GameEvents::HintRequested{});
  EXPECT_EQ(calls, 1);
  listening.Start();
  GameEvents::Raise(GameEvents::HintRequested{});
  EXPECT_EQ(calls, 2);
}

TEST_F(GameEventsTest, AListenerEndsWithItsHandleAndAMovedHandleKeepsListening) {
  int first = 0, second = 0;
  {
    // The handle leaves its scope at the closing brace and takes its registration along, although
    // nobody called Stop.
    GameEvents::Listening gone = GameEvents::Listen<GameEvents::NextQuestion>([&first] { ++first; });
  }
  GameEvents::Listening kept = GameEvents::Listen<GameEvents::NextQuestion>([&second] { ++second; });
  GameEvents::Listening moved = std::move(kept);
  // The registration now belongs to `moved`. Stopping the old handle must not reach it, or the
  // raise below would go unheard.
  kept.Stop();  // the moved-from handle holds nothing any more
  GameEvents::Raise(GameEvents::NextQuestion{});
  EXPECT_EQ(first, 0) << "the handle that went took its listener with it";
  EXPECT_EQ(second, 1);
  // Assigning over a listening handle has to end the old registration first; otherwise the
  // listener would remain on the bus with no handle left to stop it.
  moved = GameEvents::Listening();  // replaced: the old listener stops
  GameEvents::Raise(GameEvents::NextQuestion{});
  EXPECT_EQ(second, 1);
}

// The place in the chain is taken at Start, not at On. The typed listener is described first but
// started after the untyped one, so it is called second.
TEST_F(GameEventsTest, TypedAndUntypedListenersShareOneChainInRegistrationOrder) {
  std::vector<std::string> calls;
  struct Owner {
    std::vector<std::string>* calls;
    void OnWindow(const GameEvents::WindowChanged& w) {
      calls->push_back("typed:" + std::to_string(static_cast<int>(w.window)));
    }
    // A missing record is written as -1, which keeps it apart from a real window number such as
    // the 0 used below.
    void OnUntyped(Param* p) { calls->push_back("untyped:" + std::to_string(p ? p->paramInt : -1)); }
  } owner{&calls};
  EventManager::Listener untypedListener(&owner, &Owner::OnUntyped);
  GameEvents::Listeners listeners;
  listeners.On(&owner, &Owner::OnWindow);
  EventManager::StartListening(Name(Event::WINDOW_CHANGED), untypedListener);
  listeners.Start();
  // The group may be started twice as well: the expected list has a single typed call.
  listeners.Start();
  GameEvents::Raise(GameEvents::WindowChanged{GameWindow::PUZZLE_SCREEN});
  EXPECT_EQ(calls, (std::vector<std::string>{"untyped:5", "typed:5"}));
  listeners.Stop();
  calls.clear();
  GameEvents::Raise(GameEvents::WindowChanged{GameWindow::MAIN_MENU});
  EXPECT_EQ(calls, (std::vector<std::string>{"untyped:0"})) << "the typed one was removed, the other stays";
}

TEST_F(GameEventsTest, TheLogCountsTypedRaisesWithARecordOnly) {
  const auto lastCount = [this] {
    // Keeps the last matching line. If nothing has been raised yet the string stays empty and stoi
    // throws, so a raise has to come before the first use.
    std::string last;
    for (const std::string& line : log.sink().Lines())
      if (line.rfind("TriggerEvent:", 0) == 0) last = line;
    return std::stoi(last.substr(last.rfind(':') + 1));
  };
  // Provides the line from which the starting count is read. It carries no record, and neither
  // does the next raise, so the number must not move between them.
  GameEvents::Raise(GameEvents::HideObjects{});
  const int before = lastCount();
  GameEvents::Raise(GameEvents::HideObjects{});
  EXPECT_EQ(lastCount(), before);
  // This struct travels in a record, so the counter goes up by exactly one, as it does for an
  // untyped raise with a payload.
  GameEvents::Raise(GameEvents::PuzzleShowNextPiece{"Bihar"});
  EXPECT_EQ(lastCount(), before + 1);
  EXPECT_TRUE(log.HasLine("TriggerEvent:PUZZLE_SHOW_NEXT_PIECE:" + std::to_string(before + 1)));
}

class GameEventsWithoutBusTest : public EngineTest {};

// Objects often stop listening while a scene is being torn down, when the bus may already be gone.
// The handle must then simply count as stopped.
TEST_F(GameEventsWithoutBusTest, StoppingAfterTheBusHasGoneDoesNothing) {
  LoadScene([](engine::Scene& s) { s.CreateGameObject("EventManager").AddComponent<EventManager>(); });
  int calls = 0;
  GameEvents::Listening listening = GameEvents::Listen<GameEvents::LoggedIn>([&calls] { ++calls; });
  // Replacing the scene destroys the bus while the handle still believes it is registered.
  LoadScene([](engine::Scene& s) { s.CreateGameObject("Other"); }, "Other");
  ASSERT_FALSE(EventManager::exists());
  listening.Stop();
  EXPECT_FALSE(listening.listening());
  // Searching for a bus that is not there logs this error, so its absence shows that Stop found
  // out about the missing bus without such a search.
  EXPECT_FALSE(log.Contains("exactly one active EventManager")) << "no bus was looked for";
  EXPECT_EQ(calls, 0);
}

}  // namespace
