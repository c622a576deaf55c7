/*
 * Gives the base class the state to watch and its event.
 */
#include "shell/animation/WellDoneAnimationState.h"

WellDoneAnimationState::WellDoneAnimationState()
    : AnimationStateEndEvent(kDefaultStateName, GameEvents::WellDoneAnimationEnded{}) {}
