#pragma once
// The hint's puff over the answer box ("PoofAnimation"): on HINT_REQUESTED
// (a hint or an answer reveal) it sets the trigger "Active" on its object's
// animator, which plays the puff once. Listens while enabled. Main thread
// only.

#include "core/GameEvents.h"
#include "engine/Component.h"

namespace engine {
class Animator;
}

class poof_animation : public engine::Component {
 public:
  static constexpr const char* kTrigger = "Active";

  poof_animation();

  void OnHintRequested();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Animator* mAnimator = nullptr;
  GameEvents::Listeners mListeners;
};
