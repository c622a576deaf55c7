#include "shell/animation/AnimationStateEndEvent.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"

void AnimationStateEndEvent::Awake() {
  mAnimator = gameObject().GetComponent<engine::Animator>();
  if (!mAnimator) {
    engine::Log::Warning("AnimationStateEndEvent: " + gameObject().name() + " has no animator; " + mEventName +
                         " is never raised");
    return;
  }
  mListenerId = mAnimator->AddStateExitListener([this](const std::string& exited) { OnStateExit(exited); });
}

void AnimationStateEndEvent::OnDestroy() {
  // Only a still-live animator keeps listeners; one destroyed on its own
  // (or with the whole object) is not touched through the kept pointer.
  if (mAnimator && gameObject().GetComponent<engine::Animator>() == mAnimator)
    mAnimator->RemoveStateListener(mListenerId);
  mAnimator = nullptr;
}

void AnimationStateEndEvent::OnStateExit(const std::string& exitedState) {
  if (exitedState != stateName) return;
  mRaise();
}
