/*
 * Gives the base class the state to watch and its event.
 */
#include "shell/animation/TimeUpAnimation.h"

TimeUpAnimation::TimeUpAnimation() : AnimationStateEndEvent(kDefaultStateName, GameEvents::TimeUpAnimationEnded{}) {}
