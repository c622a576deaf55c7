#include "shell/animation/TimeUpAnimation.h"

TimeUpAnimation::TimeUpAnimation()
    : AnimationStateEndEvent(kDefaultStateName, EventManager::_events::TIME_UP_ANIMATION_ENDED) {}
