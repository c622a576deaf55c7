#pragma once
// The game's publish/subscribe bus: objects raise and receive named events
// without holding references to each other. Dispatch is synchronous: every
// listener has run when TriggerEvent returns. Main thread only, no locking;
// work from other threads is handed over before it raises anything.
//
// The bus is a component of the game scene. Exactly one must be active;
// the static operations locate it on first use.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/QuestionKind.h"
#include "engine/Component.h"
#include "engine/Math.h"

class EventManager : public engine::Component {
 public:
  enum class _events : std::int32_t {
    DROPPABLE_OBJECT_PICKED = 0,
    DROPPABLE_OBJECT_RELEASED = 1,
    CORRECT_ANSWER = 2,
    ENABLE_DROPPABLE = 3,
    DROPPABLE_DROPPED_AT_CORRECT_ANSWER = 4,
    ROUND_ENDED = 5,
    NEXT_QUESTION = 6,
    ENABLE_NATIONAL_PARKS = 7,   // never raised
    DISABLE_NATIONAL_PARKS = 8,  // never raised
    HIDE_OBJECTS = 9,
    RIGHT_ANSWER_GIVEN_BY_USER = 10,
    COIN_ADDED_TO_CHEST = 11,
    WINDOW_CHANGED = 12,
    HINT_REQUESTED = 13,
    TIME_UP_ANIMATION_ENDED = 14,
    WELL_DONE_ANIMATION_ENDED = 15,
    SIGNIN_COMPLETED = 16,  // never raised
    SHOW_CORRECT_ANSWER = 17,
    DROPPABLE_DROPPED_AT_WRONG_ANSWER = 18,
    LOGGED_IN = 19,
    ROUND_STARTED = 20,
    GEM_USED = 21,      // never raised
    WRONG_ANSWER = 22,  // never raised
    FRIEND_ADDED = 23,  // never raised
    PUZZLE_GAME_STARTED = 24,
    PUZZLE_GAME_ENDED = 25,
    PUZZLE_SHOW_NEXT_PIECE = 26,
    PUZZLE_PIECE_DROPPED_AT_CORRECT_ANSWER = 27,
    PUZZLE_PIECE_OBJECT_PICKED = 28,
    PUZZLE_PIECE_OBJECT_RELEASED = 29,
  };
  static constexpr int kEventCount = 30;

  // The one payload record of all events. Each raising object owns one,
  // clears and fills it for every raise; listeners copy what they keep.
  class EventParam {
   public:
    std::string paramStr;
    std::string paramStr2;
    std::int32_t paramInt = 0;
    std::int32_t paramInt2 = 0;
    std::int32_t paramInt3 = 0;
    std::int32_t paramInt4 = 0;
    std::int32_t paramInt5 = 0;
    float paramFloat = 0;
    bool paramBool = false;
    bool paramBool2 = false;
    engine::Vector3 vector{};
    QuestionLabel label = QuestionLabel::NONE;
    // A fresh record says NORMAL; a cleared one says ANY.
    QuestionType type = QuestionType::NORMAL;

    void Clear();
  };

  // A handler method bound to its object. Two listeners are equal when they
  // bind the same object and the same method, so an object can register and
  // unregister the listener it keeps in a field.
  class Listener {
   public:
    template <class T>
    Listener(T* target, void (T::*method)(EventParam*))
        : mTarget(target), mMethodType(typeid(method)), mCall([target, method](EventParam* p) { (target->*method)(p); }) {
      static_assert(sizeof(method) <= sizeof(mMethodKey));
      std::memcpy(mMethodKey.data(), &method, sizeof(method));
    }
    void operator()(EventParam* param) const { mCall(param); }
    bool operator==(const Listener& other) const {
      return mTarget == other.mTarget && mMethodType == other.mMethodType && mMethodKey == other.mMethodKey;
    }

   private:
    const void* mTarget;
    std::type_index mMethodType;
    std::array<unsigned char, 2 * sizeof(void*)> mMethodKey{};
    std::function<void(EventParam*)> mCall;
  };

  static const std::array<std::string, kEventCount> EVENTS;

  static std::string getEventName(_events type);
  static void StartListening(const std::string& eventName, const Listener& listener);
  static void StopListening(const std::string& eventName, const Listener& listener);
  static void TriggerEvent(const std::string& eventName, EventParam* eventParam);
  // The single bus of the scene, located on first use; nullptr (and an
  // error in the log) when the scene has none.
  static EventManager* instance();
  // Whether a bus is still alive, without locating one: objects that
  // unregister while the scene shuts down check this first.
  static bool exists() { return eventManager != nullptr; }

  EventManager() = default;
  ~EventManager() override;

 protected:
  void OnDestroy() override;

 private:
  static inline std::int32_t mCount = 0;  // raises that carried a payload
  static inline EventManager* eventManager = nullptr;
  std::unordered_map<std::string, std::vector<Listener>> eventDictionary;
};
