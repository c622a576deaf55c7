#pragma once
// Raises one bus event each time its object's animator leaves a named
// state: the time-up and well-done banners announce this way that their
// animation has played out. Carried by the object with the Animator; it
// listens from its first activation until it is destroyed.

#include <functional>
#include <string>
#include <utility>

#include "core/GameEvents.h"
#include "engine/Component.h"

namespace engine {
class Animator;
}

class AnimationStateEndEvent : public engine::Component {
 public:
  // The state whose exit is announced (the animator's state name).
  std::string stateName;

  const std::string& eventName() const { return mEventName; }

 protected:
  // Announces the exit with `event` (a struct of GameEvents).
  template <GameEvents::GameEvent E>
  AnimationStateEndEvent(std::string stateToWatch, E event)
      : stateName(std::move(stateToWatch)),
        mEventName(EventManager::getEventName(E::kEvent)),
        mRaise([event] { GameEvents::Raise(event); }) {}

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnStateExit(const std::string& exitedState);

  std::string mEventName;
  std::function<void()> mRaise;
  engine::Animator* mAnimator = nullptr;
  int mListenerId = 0;
};
