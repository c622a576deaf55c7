#pragma once
// On the well-done banner: raises WELL_DONE_ANIMATION_ENDED when the
// animator leaves the banner's "WellDone" state, so the score screen can
// follow.

#include "shell/animation/AnimationStateEndEvent.h"

class WellDoneAnimationState : public AnimationStateEndEvent {
 public:
  static constexpr const char* kDefaultStateName = "WellDone";
  WellDoneAnimationState();
};
