#pragma once
// Typed faces of the bus's events. Every event of EventManager has a struct
// here named after it (ROUND_ENDED: GameEvents::RoundEnded). An event that
// carries data has its data as members and one table, Fields(), saying which
// EventParam field carries each member. That table is the only place where
// an event's fields are matched to EventParam's: a typed raise fills a
// cleared EventParam from it, and a typed listener reads its struct back
// from whatever EventParam the raiser sent. So a typed raise reaches the
// untyped listeners (EventManager::Listener) exactly as a hand-filled
// record would, and an untyped raise reaches the typed listeners.
//
//   GameEvents::Raise(GameEvents::WindowChanged{GameWindow::MAIN_MENU});
//   GameEvents::Raise(GameEvents::HideObjects{});  // no data: no payload
//
//   // A component keeps its listeners in a field, made once:
//   mListeners.On(this, &Camera::OnWindowChanged)   // (const WindowChanged&)
//       .On<GameEvents::NextQuestion>(this, &Camera::OnNextQuestion);  // ()
//   // and starts and stops them with its enabled state:
//   mListeners.Start();  /  mListeners.Stop();
//
//   // Or one listener for a while; it stops when the handle goes:
//   GameEvents::Listening heard = GameEvents::Listen(this, &X::OnRoundEnded);
//
// A struct's defaults are what a cleared record carries: a struct left as
// made raises the record a raiser clears and leaves unfilled.
//
// A handler taking the struct runs only when the raiser sent a payload; a
// raise without one (only an untyped raiser can do that) is logged as an
// error and that handler skipped. A handler taking nothing runs on every
// raise. Dispatch is the bus's: synchronous, in registration order, typed
// and untyped listeners in one chain. Main thread only.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/GameWindow.h"
#include "core/QuestionKind.h"

namespace GameEvents {

using Event = EventManager::_events;
using Param = EventManager::EventParam;

// One row of an event's table: a member of the event's struct and the
// EventParam field that carries it (an enumeration rides in an integer).
template <class E, class Member, class Carrier>
struct Field {
  Member E::*member;
  Carrier Param::*carrier;

  void Write(const E& event, Param& record) const { record.*carrier = static_cast<Carrier>(event.*member); }
  void Read(const Param& record, E& event) const { event.*member = static_cast<Member>(record.*carrier); }
};

template <class E, class Member, class Carrier>
constexpr Field<E, Member, Carrier> Carry(Member E::*member, Carrier Param::*carrier) {
  return {member, carrier};
}

// Any event's struct: it names its bus event.
template <class E>
concept GameEvent = requires {
  { E::kEvent } -> std::convertible_to<Event>;
};

// An event raised with a record: its struct has the table of fields (an
// empty table for a record sent cleared, with nothing in it).
template <class E>
concept CarriesRecord = GameEvent<E> && requires {
  E::Fields();
};

// ---- The events, in the bus's order ----

// A finger landed on the droppable character.
struct DroppableObjectPicked {
  static constexpr Event kEvent = Event::DROPPABLE_OBJECT_PICKED;
};

// A single touch ended while the droppable character was shown.
struct DroppableObjectReleased {
  static constexpr Event kEvent = Event::DROPPABLE_OBJECT_RELEASED;
};

// The current question's answer, raised for every question shown.
struct CorrectAnswer {
  static constexpr Event kEvent = Event::CORRECT_ANSWER;
  std::string answer{};                       // as the question stores it
  QuestionLabel label = QuestionLabel::NONE;  // the kind of map object that answers

  bool operator==(const CorrectAnswer&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Carry(&CorrectAnswer::answer, &Param::paramStr), Carry(&CorrectAnswer::label, &Param::paramInt)};
  }
};

// A drag question is shown: the character to drag.
struct EnableDroppable {
  static constexpr Event kEvent = Event::ENABLE_DROPPABLE;
  std::int32_t character = 0;  // the question's Character: picture "Sprites/Droppables/<character>"

  bool operator==(const EnableDroppable&) const = default;
  static constexpr auto Fields() { return std::tuple{Carry(&EnableDroppable::character, &Param::paramInt)}; }
};

// The character was dropped on the answer.
struct DroppableDroppedAtCorrectAnswer {
  static constexpr Event kEvent = Event::DROPPABLE_DROPPED_AT_CORRECT_ANSWER;
  std::string answer{};  // the answer as compared (in the Hindi font's form when Hindi is shown)

  bool operator==(const DroppableDroppedAtCorrectAnswer&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Carry(&DroppableDroppedAtCorrectAnswer::answer, &Param::paramStr)};
  }
};

// A quiz round is over (the score screen follows).
struct RoundEnded {
  static constexpr Event kEvent = Event::ROUND_ENDED;
  std::int32_t score = 0;    // right answers in the round
  std::int32_t level = 0;    // the player's level before the round changed it (Player::Level)
  std::int32_t lives = 0;    // lives left
  std::int32_t hints = 0;    // hints used
  std::int32_t reveals = 0;  // answers revealed
  float secondsLeft = 0;     // on the round's clock
  bool levelRaised = false;  // the round raised the player's level

  bool operator==(const RoundEnded&) const = default;
  static constexpr auto Fields() {
    return std::tuple{
        Carry(&RoundEnded::score, &Param::paramInt),       Carry(&RoundEnded::level, &Param::paramInt2),
        Carry(&RoundEnded::lives, &Param::paramInt3),      Carry(&RoundEnded::hints, &Param::paramInt4),
        Carry(&RoundEnded::reveals, &Param::paramInt5),    Carry(&RoundEnded::secondsLeft, &Param::paramFloat),
        Carry(&RoundEnded::levelRaised, &Param::paramBool)};
  }
};

// The first question of a round, or the next one, is shown.
struct NextQuestion {
  static constexpr Event kEvent = Event::NEXT_QUESTION;
};

// Never raised; the name keeps its place on the bus.
struct EnableNationalParks {
  static constexpr Event kEvent = Event::ENABLE_NATIONAL_PARKS;
};

// Never raised; the name keeps its place on the bus.
struct DisableNationalParks {
  static constexpr Event kEvent = Event::DISABLE_NATIONAL_PARKS;
};

// The quiz's objects on the map (the droppable character) go away.
struct HideObjects {
  static constexpr Event kEvent = Event::HIDE_OBJECTS;
};

// The player answered right, on the map or with a drop.
struct RightAnswerGivenByUser {
  static constexpr Event kEvent = Event::RIGHT_ANSWER_GIVEN_BY_USER;
  std::string answer{};    // the answer text (a map answer in the Hindi font's form when Hindi is shown)
  std::string question{};  // the question text
  std::int32_t grade = 0;  // the question's grade (Question::grade)
  QuestionLabel label = QuestionLabel::NONE;
  QuestionType type = QuestionType::ANY;  // ANY: no question to name

  bool operator==(const RightAnswerGivenByUser&) const = default;
  static constexpr auto Fields() {
    using E = RightAnswerGivenByUser;
    return std::tuple{Carry(&E::answer, &Param::paramStr), Carry(&E::question, &Param::paramStr2),
                      Carry(&E::grade, &Param::paramInt2), Carry(&E::label, &Param::label),
                      Carry(&E::type, &Param::type)};
  }
};

// The reward coin reached the chest.
struct CoinAddedToChest {
  static constexpr Event kEvent = Event::COIN_ADDED_TO_CHEST;
};

// Another screen is shown.
struct WindowChanged {
  static constexpr Event kEvent = Event::WINDOW_CHANGED;
  GameWindow window = GameWindow::MAIN_MENU;  // the screen now current

  bool operator==(const WindowChanged&) const = default;
  static constexpr auto Fields() { return std::tuple{Carry(&WindowChanged::window, &Param::paramInt)}; }
};

// A hint was asked for, or an answer revealed.
struct HintRequested {
  static constexpr Event kEvent = Event::HINT_REQUESTED;
};

// The time-up banner has played out. Raised with a cleared record that
// carries nothing.
struct TimeUpAnimationEnded {
  static constexpr Event kEvent = Event::TIME_UP_ANIMATION_ENDED;
  bool operator==(const TimeUpAnimationEnded&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// The well-done banner has played out. Raised with a cleared record that
// carries nothing.
struct WellDoneAnimationEnded {
  static constexpr Event kEvent = Event::WELL_DONE_ANIMATION_ENDED;
  bool operator==(const WellDoneAnimationEnded&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// Never raised; the name keeps its place on the bus.
struct SigninCompleted {
  static constexpr Event kEvent = Event::SIGNIN_COMPLETED;
};

// The player chose to see the answer.
struct ShowCorrectAnswer {
  static constexpr Event kEvent = Event::SHOW_CORRECT_ANSWER;
};

// The character was dropped on a place that is not the answer.
struct DroppableDroppedAtWrongAnswer {
  static constexpr Event kEvent = Event::DROPPABLE_DROPPED_AT_WRONG_ANSWER;
};

// The cloud sign-in completed.
struct LoggedIn {
  static constexpr Event kEvent = Event::LOGGED_IN;
};

// A quiz round was started from the menu.
struct RoundStarted {
  static constexpr Event kEvent = Event::ROUND_STARTED;
};

// Never raised; the achievement registry listens for it.
struct GemUsed {
  static constexpr Event kEvent = Event::GEM_USED;
};

// Never raised; the achievement registry listens for it.
struct WrongAnswer {
  static constexpr Event kEvent = Event::WRONG_ANSWER;
};

// Never raised; the achievement registry listens for it.
struct FriendAdded {
  static constexpr Event kEvent = Event::FRIEND_ADDED;
};

// The puzzle started.
struct PuzzleGameStarted {
  static constexpr Event kEvent = Event::PUZZLE_GAME_STARTED;
};

// The puzzle ended: its last piece placed, or its end button pressed.
struct PuzzleGameEnded {
  static constexpr Event kEvent = Event::PUZZLE_GAME_ENDED;
};

// The puzzle offers its next piece.
struct PuzzleShowNextPiece {
  static constexpr Event kEvent = Event::PUZZLE_SHOW_NEXT_PIECE;
  std::string piece{};  // the piece's object name (the state's name); empty when none is left

  bool operator==(const PuzzleShowNextPiece&) const = default;
  static constexpr auto Fields() { return std::tuple{Carry(&PuzzleShowNextPiece::piece, &Param::paramStr)}; }
};

// A piece was dropped on its own state and locked there.
struct PuzzlePieceDroppedAtCorrectAnswer {
  static constexpr Event kEvent = Event::PUZZLE_PIECE_DROPPED_AT_CORRECT_ANSWER;
  std::string piece{};  // the placed piece's object name

  bool operator==(const PuzzlePieceDroppedAtCorrectAnswer&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Carry(&PuzzlePieceDroppedAtCorrectAnswer::piece, &Param::paramStr)};
  }
};

// A finger picked up a puzzle piece.
struct PuzzlePieceObjectPicked {
  static constexpr Event kEvent = Event::PUZZLE_PIECE_OBJECT_PICKED;
};

// A held puzzle piece was let go.
struct PuzzlePieceObjectReleased {
  static constexpr Event kEvent = Event::PUZZLE_PIECE_OBJECT_RELEASED;
};

// Every event's struct, in the bus's order: entry i names event i.
using AllEvents = std::tuple<DroppableObjectPicked, DroppableObjectReleased, CorrectAnswer, EnableDroppable,
                             DroppableDroppedAtCorrectAnswer, RoundEnded, NextQuestion, EnableNationalParks,
                             DisableNationalParks, HideObjects, RightAnswerGivenByUser, CoinAddedToChest, WindowChanged,
                             HintRequested, TimeUpAnimationEnded, WellDoneAnimationEnded, SigninCompleted,
                             ShowCorrectAnswer, DroppableDroppedAtWrongAnswer, LoggedIn, RoundStarted, GemUsed,
                             WrongAnswer, FriendAdded, PuzzleGameStarted, PuzzleGameEnded, PuzzleShowNextPiece,
                             PuzzlePieceDroppedAtCorrectAnswer, PuzzlePieceObjectPicked, PuzzlePieceObjectReleased>;

namespace detail {
template <std::size_t... I>
constexpr bool InBusOrder(std::index_sequence<I...>) {
  return ((static_cast<std::size_t>(std::tuple_element_t<I, AllEvents>::kEvent) == I) && ...);
}
}  // namespace detail
static_assert(std::tuple_size_v<AllEvents> == EventManager::kEventCount, "one struct per bus event");
static_assert(detail::InBusOrder(std::make_index_sequence<std::tuple_size_v<AllEvents>>{}),
              "the structs follow the bus's order, one per event");

// ---- Between a struct and EventParam ----

// Fills the event's fields into `record`; its other fields stay as they are.
template <CarriesRecord E>
void Write(const E& event, Param& record) {
  std::apply([&](const auto&... field) { (field.Write(event, record), ...); }, E::Fields());
}

// The event as `record` carries it.
template <CarriesRecord E>
E Read(const Param& record) {
  E event{};
  std::apply([&](const auto&... field) { (field.Read(record, event), ...); }, E::Fields());
  return event;
}

// ---- Raising ----

// Raises the event on the bus: with a cleared record filled from the
// struct, or with no payload for an event without data.
template <GameEvent E>
void Raise(const E& event) {
  const std::string name = EventManager::getEventName(E::kEvent);
  if constexpr (CarriesRecord<E>) {
    Param record;
    record.Clear();
    Write(event, record);
    EventManager::TriggerEvent(name, &record);
  } else {
    EventManager::TriggerEvent(name, nullptr);
  }
}

// ---- Listening ----

// Says in the log that a listener that reads the event's data got none.
void ReportMissingPayload(Event event);

// One listener on the bus. Made stopped (Start registers it) or by Listen
// (already started); Stop removes its registration, and so does the end of
// the handle. Start and Stop may be called any number of times: the
// listener is registered at most once. Stopping while the scene shuts down
// and its bus is gone does nothing. Move-only.
class Listening {
 public:
  Listening() = default;
  Listening(Event event, std::function<void(Param*)> hear);
  Listening(Listening&& other) noexcept;
  Listening& operator=(Listening&& other) noexcept;
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;
  ~Listening();

  void Start();
  void Stop();
  bool listening() const { return mListening; }

 private:
  // What the bus holds: the listener object is bound to the relay, which
  // stays where it is while the handle moves.
  struct Relay {
    Relay(Event e, std::function<void(Param*)> h) : event(e), hear(std::move(h)) {}
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;
    void Hear(Param* record) { hear(record); }

    Event event;
    std::function<void(Param*)> hear;
    EventManager::Listener listener{this, &Relay::Hear};
  };
  std::unique_ptr<Relay> mRelay;
  bool mListening = false;
};

// The untyped call that hands the bus's record to a typed handler.
template <GameEvent E, class F>
std::function<void(Param*)> Untyped(F handler) {
  if constexpr (std::invocable<F&, const E&>) {
    static_assert(CarriesRecord<E>, "only an event with data hands its struct to the handler");
    return [handler = std::move(handler)](Param* record) mutable {
      if (!record) {
        ReportMissingPayload(E::kEvent);
        return;
      }
      handler(Read<E>(*record));
    };
  } else {
    static_assert(std::invocable<F&>, "a handler takes the event's struct, or nothing");
    return [handler = std::move(handler)](Param*) mutable { handler(); };
  }
}

// A listener of the event that calls `handler` (taking const E&, or
// nothing); started at once.
template <GameEvent E, class F>
[[nodiscard]] Listening Listen(F handler) {
  Listening listening(E::kEvent, Untyped<E>(std::move(handler)));
  listening.Start();
  return listening;
}

// A listener that calls owner->handler(event); started at once.
template <class E, class T>
[[nodiscard]] Listening Listen(T* owner, void (T::*handler)(const E&)) {
  return Listen<E>([owner, handler](const E& event) { (owner->*handler)(event); });
}

// A listener that calls owner->handler() on every raise; started at once.
template <class E, class T>
[[nodiscard]] Listening Listen(T* owner, void (T::*handler)()) {
  return Listen<E>([owner, handler] { (owner->*handler)(); });
}

// The listeners of one object, made together once and started and stopped
// together (in the order they were added) as the object is enabled and
// disabled. Start and Stop may repeat: nothing is registered twice.
class Listeners {
 public:
  template <GameEvent E, class F>
  Listeners& On(F handler) {
    mListening.emplace_back(E::kEvent, Untyped<E>(std::move(handler)));
    return *this;
  }
  template <class E, class T>
  Listeners& On(T* owner, void (T::*handler)(const E&)) {
    return On<E>([owner, handler](const E& event) { (owner->*handler)(event); });
  }
  template <class E, class T>
  Listeners& On(T* owner, void (T::*handler)()) {
    return On<E>([owner, handler] { (owner->*handler)(); });
  }

  void Start();
  void Stop();
  bool listening() const { return mStarted; }

 private:
  std::vector<Listening> mListening;
  bool mStarted = false;
};

}  // namespace GameEvents
