/*
 * Passes the hint event on to the animator: the constructor binds the handler, Awake finds the
 * animator, and enabling and disabling start and stop the listening.
 */
#include "quiz/PoofAnimation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"

poof_animation::poof_animation() { mListeners.On<GameEvents::HintRequested>(this, &poof_animation::OnHintRequested); }

void poof_animation::Awake() {
  mAnimator = gameObject().GetComponent<engine::Animator>();
  if (!mAnimator) engine::Log::Warning("poof_animation: " + gameObject().name() + " has no animator; no puff plays");
}

void poof_animation::OnEnable() { mListeners.Start(); }

void poof_animation::OnDisable() { mListeners.Stop(); }

void poof_animation::OnHintRequested() {
  // Without an animator the event is dropped; Awake has already logged it.
  if (mAnimator) mAnimator->SetTrigger(kTrigger);
}
