/*
 * Advances one current state by scaled game time, switches state on a trigger or at the state's
 * end, and writes the track values for that time to the transform and the colour target. OnEnable,
 * Play and Update all switch through ChangeState, which tells the listeners; Play and Update then
 * call Sample, while OnEnable leaves the object's pose as it was. The current state points into
 * the shared controller, which the animator keeps alive.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/ColorTarget.h"

namespace engine {
namespace {
// Automatic next states of zero length could chain forever within a frame.
constexpr int kMaxStateChangesPerFrame = 8;
const std::string kNoState;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : mController(std::move(controller)) {}

void Animator::Awake() {
  // A target chosen with SetColorTarget before this runs is kept.
  if (mColorTarget) return;
  for (const auto& component : gameObject().components())
    if (auto* target = dynamic_cast<ColorTarget*>(component.get())) {
      mColorTarget = target;
      break;
    }
}

void Animator::OnEnable() {
  // Triggers set before enabling are dropped. With the state cleared too, ChangeState reports an
  // entry but no exit.
  mTriggers.clear();
  mState = nullptr;
  if (!mController) return;
  if (const AnimatorState* start = mController->defaultState()) ChangeState(*start, 0);
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  const AnimatorState* state = mController ? mController->FindState(stateName) : nullptr;
  if (!state) {
    Log::Warning("Animator: no state named \"" + stateName + "\"");
    return;
  }
  // Half of a 2 s state starts at 1 s; values outside 0..1 are clamped first.
  ChangeState(*state, Clamp01(normalizedTime) * state->lengthSeconds);
  Sample();
}

const std::string& Animator::currentStateName() const { return mState ? mState->name : kNoState; }

float Animator::normalizedTime() const {
  if (!mState) return 0;
  return mState->lengthSeconds > 0 ? static_cast<float>(mSecondsInState / mState->lengthSeconds) : 1;
}

void Animator::Update() {
  if (!mState) return;
  mSecondsInState += Time::deltaTime() * mSpeed;
  // A negative speed stops at the state's start and never steps back into an earlier state.
  if (mSecondsInState < 0) mSecondsInState = 0;
  for (int changes = 0; changes < kMaxStateChangesPerFrame && mState; ++changes) {
    if (const AnimatorTransition* t = mController->FindTriggered(mState->name, mTriggers)) {
      // Used up before the target is looked up, so an unknown target warns once and not every
      // frame.
      mTriggers.erase(t->trigger);
      const AnimatorState* next = mController->FindState(t->to);
      if (!next) {
        Log::Warning("Animator: no state named \"" + t->to + "\"");
        break;
      }
      ChangeState(*next, 0);
      continue;
    }
    // Checked only when no trigger fires. At 0.25 s in a 0.1 s state, the next one starts at 0.15
    // s and may itself end in this same loop.
    if (!mState->loop && !mState->nextState.empty() && mSecondsInState >= mState->lengthSeconds) {
      const AnimatorState* next = mController->FindState(mState->nextState);
      if (!next) break;
      // The time past the end carries into the next state.
      ChangeState(*next, static_cast<float>(mSecondsInState - mState->lengthSeconds));
      continue;
    }
    break;
  }
  // Sampled once after the loop, so states merely passed through in it are not written to the
  // object.
  Sample();
}

// Exit listeners still see the old state as current; entry listeners already see the new one and
// its start time.
void Animator::ChangeState(const AnimatorState& next, float startSeconds) {
  if (mState) Notify(true, mState->name);
  mState = &next;
  mSecondsInState = startSeconds;
  Notify(false, next.name);
}

int Animator::AddStateEnterListener(StateListener listener) {
  mListeners.push_back({mNextListenerId, false, std::move(listener)});
  return mNextListenerId++;
}

int Animator::AddStateExitListener(StateListener listener) {
  mListeners.push_back({mNextListenerId, true, std::move(listener)});
  return mNextListenerId++;
}

void Animator::RemoveStateListener(int id) {
  std::erase_if(mListeners, [id](const Listener& l) { return l.id == id; });
}

void Animator::Notify(bool onExit, const std::string& stateName) {
  // A copy: a listener may add or remove listeners.
  const std::vector<Listener> listeners = mListeners;
  const std::string name = stateName;
  // A listener removed during this round is still called from the copy, and one added waits for
  // the next notification.
  for (const Listener& l : listeners)
    if (l.onExit == onExit && l.call) l.call(name);
}

void Animator::Sample() {
  if (!mState) return;
  const float length = mState->lengthSeconds;
  float t = static_cast<float>(mSecondsInState);
  if (mState->loop && length > 0) {
    // Only the local time wraps: 5 s in a 2 s loop samples at 1 s, while mSecondsInState keeps
    // growing.
    t = std::fmod(t, length);
  } else if (t > length) {
    t = length;
  }
  const AnimationTracks& tracks = mState->tracks;
  Transform& transform = gameObject().transform();
  // An empty track leaves its property untouched, so other code can drive it.
  if (!tracks.localPosition.empty()) transform.SetLocalPosition(AnimatorController::Sample(tracks.localPosition, t));
  if (!tracks.localScale.empty()) transform.SetLocalScale(AnimatorController::Sample(tracks.localScale, t));
  if (!tracks.rotationDegrees.empty())
    transform.SetLocalRotation(AnimatorController::Sample(tracks.rotationDegrees, t));
  if (!mColorTarget) return;
  if (!tracks.color.empty()) mColorTarget->SetColor(AnimatorController::Sample(tracks.color, t));
  // Comes after the colour track, so the alpha track wins over that colour's alpha.
  if (!tracks.alpha.empty()) {
    Color c = mColorTarget->color();
    c.a = AnimatorController::Sample(tracks.alpha, t);
    mColorTarget->SetColor(c);
  }
}

}  // namespace engine
