#pragma once
// On the time-up banner: raises TIME_UP_ANIMATION_ENDED when the animator
// leaves the banner's "TimeUp" state, so the score screen can follow.

#include "shell/animation/AnimationStateEndEvent.h"

class TimeUpAnimation : public AnimationStateEndEvent {
 public:
  static constexpr const char* kDefaultStateName = "TimeUp";
  TimeUpAnimation();
};
