#pragma once
// Plays an AnimatorController on its object: one current state whose
// tracks are sampled every frame in the component's Update (game time ×
// speed), trigger transitions, automatic next states, and notifications
// when a state is entered or left (the time-up and well-done animations
// tell the game they have ended this way).
//
// Like the engines we follow: a trigger stays set until a transition uses
// it (or ResetTrigger); enabling the animator (showing its object) starts
// over in the default state; a looping state's normalized time keeps
// growing (its whole part counts the loops). Listeners hear, in the order
// they were added, the old state's exit before the new state's entry.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class ColorTarget;

class Animator : public Component {
 public:
  using StateListener = std::function<void(const std::string& stateName)>;

  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  void SetTrigger(const std::string& name) { mTriggers.insert(name); }
  void ResetTrigger(const std::string& name) { mTriggers.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return mTriggers.count(name) > 0; }
  // Enters the named state from its start (normalizedTime 0..1 picks a later point).
  void Play(const std::string& stateName, float normalizedTime = 0);

  const std::string& currentStateName() const;
  // Seconds in the current state ÷ its length.
  float normalizedTime() const;
  float speed() const { return mSpeed; }
  void SetSpeed(float speed) { mSpeed = speed; }
  // Where the colour and alpha tracks go; by default the first ColorTarget
  // component of the object.
  void SetColorTarget(ColorTarget* target) { mColorTarget = target; }

  // Returns an id for RemoveStateListener.
  int AddStateEnterListener(StateListener listener);
  int AddStateExitListener(StateListener listener);
  void RemoveStateListener(int id);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Listener {
    int id;
    bool onExit;
    StateListener call;
  };
  void ChangeState(const AnimatorState& next, float startSeconds);
  void Notify(bool onExit, const std::string& stateName);
  void Sample();

  std::shared_ptr<const AnimatorController> mController;
  const AnimatorState* mState = nullptr;
  double mSecondsInState = 0;  // double: sixty frames of 1/60 s must add up to a full second
  float mSpeed = 1;
  std::set<std::string> mTriggers;
  ColorTarget* mColorTarget = nullptr;
  std::vector<Listener> mListeners;
  int mNextListenerId = 1;
};

}  // namespace engine
