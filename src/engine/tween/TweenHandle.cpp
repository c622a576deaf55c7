/*
 * Every call goes back to the manager with the stored id and forwards to the tween it finds, so no
 * tween pointer is kept between calls.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

namespace engine {

TweenHandle::TweenHandle(Tween& tween) : mManager(&tween.manager()), mId(tween.id()) {}

// An empty handle has no manager and gives nullptr without a lookup.
Tween* TweenHandle::get() const { return mManager ? mManager->Find(mId) : nullptr; }

bool TweenHandle::IsPlaying() const {
  const Tween* tween = get();
  return tween && tween->IsPlaying();
}

void TweenHandle::Kill(bool complete) const {
  if (Tween* tween = get()) tween->Kill(complete);
}

void TweenHandle::Complete() const {
  if (Tween* tween = get()) tween->Complete();
}

void TweenHandle::Pause() const {
  if (Tween* tween = get()) tween->Pause();
}

void TweenHandle::Play() const {
  if (Tween* tween = get()) tween->Play();
}

void TweenHandle::Restart() const {
  if (Tween* tween = get()) tween->Restart();
}

}  // namespace engine
