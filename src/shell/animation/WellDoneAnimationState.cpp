#include "shell/animation/WellDoneAnimationState.h"

WellDoneAnimationState::WellDoneAnimationState()
    : AnimationStateEndEvent(kDefaultStateName, EventManager::_events::WELL_DONE_ANIMATION_ENDED) {}
