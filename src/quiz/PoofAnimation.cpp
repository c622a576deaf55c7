#include "quiz/PoofAnimation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"

poof_animation::poof_animation() : mHintRequestedListener(this, &poof_animation::OnHintRequested) {}

void poof_animation::Awake() {
  mAnimator = gameObject().GetComponent<engine::Animator>();
  if (!mAnimator) engine::Log::Warning("poof_animation: " + gameObject().name() + " has no animator; no puff plays");
}

void poof_animation::OnEnable() {
  EventManager::StartListening(EventManager::getEventName(EventManager::_events::HINT_REQUESTED),
                               mHintRequestedListener);
}

void poof_animation::OnDisable() {
  if (!EventManager::exists()) return;
  EventManager::StopListening(EventManager::getEventName(EventManager::_events::HINT_REQUESTED),
                              mHintRequestedListener);
}

void poof_animation::OnHintRequested(EventManager::EventParam*) {
  if (mAnimator) mAnimator->SetTrigger(kTrigger);
}
