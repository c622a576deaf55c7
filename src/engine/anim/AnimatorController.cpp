/*
 * Builds the state machine's tables and answers the animator's questions about them: which state
 * has a name, which transition a set of triggers fires, and what value a track has at a time.
 * Lookups are linear scans in the order added, so the first match wins when names repeat. Nothing
 * here holds playback state, which lets several animators share one controller.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TweenValue.h"

namespace engine {
namespace {

// Keys must be in ascending time order for the binary search. An empty track gives a
// value-initialized V.
template <class V>
V SampleTrack(const std::vector<Keyframe<V>>& keys, float t) {
  if (keys.empty()) return V{};
  if (t <= keys.front().timeSeconds) return keys.front().value;
  if (t >= keys.back().timeSeconds) return keys.back().value;
  // The two returns above leave t strictly between the first and last key, so there is a key on
  // both sides. With keys 10 at 1 s and 20 at 3 s, t = 1.5 gives fraction 0.25 and value 12.5.
  const auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                      [](float time, const Keyframe<V>& key) { return time < key.timeSeconds; });
  const auto before = after - 1;
  const float span = after->timeSeconds - before->timeSeconds;
  const float fraction = span > 0 ? (t - before->timeSeconds) / span : 1;
  return tweenvalue::Add(before->value, tweenvalue::Scale(tweenvalue::Subtract(after->value, before->value), fraction));
}

}  // namespace

AnimatorState& AnimatorController::AddState(std::string name, float lengthSeconds, bool loop, std::string nextState) {
  // Must read the name before it is moved into the state below.
  if (mStates.empty()) mDefaultState = name;
  // A deque keeps references to its elements valid when it grows at the end.
  AnimatorState& state = mStates.emplace_back();
  state.name = std::move(name);
  state.lengthSeconds = lengthSeconds > 0 ? lengthSeconds : 0;
  state.loop = loop;
  state.nextState = std::move(nextState);
  return state;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to, std::string trigger) {
  mTransitions.push_back({std::move(from), std::move(to), std::move(trigger)});
  return *this;
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string to, std::string trigger) {
  // The empty source name is what marks an any-state transition for FindTriggered.
  return AddTransition({}, std::move(to), std::move(trigger));
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorState& state : mStates)
    if (state.name == name) return &state;
  return nullptr;
}

const AnimatorTransition* AnimatorController::FindTriggered(const std::string& current,
                                                            const std::set<std::string>& triggers) const {
  if (triggers.empty()) return nullptr;
  // The first pass takes only transitions with an empty source, the second only those from the
  // current state.
  for (bool anyState : {true, false})
    for (const AnimatorTransition& t : mTransitions)
      if (t.from.empty() == anyState && (anyState || t.from == current) && triggers.count(t.trigger)) return &t;
  return nullptr;
}

Vector3 AnimatorController::Sample(const std::vector<Keyframe<Vector3>>& keys, float t) { return SampleTrack(keys, t); }
float AnimatorController::Sample(const std::vector<Keyframe<float>>& keys, float t) { return SampleTrack(keys, t); }
Color AnimatorController::Sample(const std::vector<Keyframe<Color>>& keys, float t) { return SampleTrack(keys, t); }

}  // namespace engine
