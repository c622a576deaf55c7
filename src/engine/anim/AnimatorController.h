#pragma once
// The data of an animation state machine, shared by every Animator that
// plays it: named states, each with a length in seconds, looping or not,
// an optional state that follows when it ends, and keyframe tracks for the
// object's local position, local scale, rotation (degrees) and colour or
// alpha (of its colour target), linear between keys and held before the
// first and after the last key; and transitions on trigger names, from one
// state or from any state. The first state added is the default state.

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

template <class V>
struct Keyframe {
  float timeSeconds;  // from the start of the state
  V value;
};

struct AnimationTracks {
  std::vector<Keyframe<Vector3>> localPosition;
  std::vector<Keyframe<Vector3>> localScale;
  std::vector<Keyframe<float>> rotationDegrees;
  std::vector<Keyframe<Color>> color;
  std::vector<Keyframe<float>> alpha;  // only the colour target's alpha
};

struct AnimatorState {
  std::string name;
  float lengthSeconds = 1;
  bool loop = false;
  std::string nextState;  // entered when a non-looping state ends; empty: hold the last frame
  AnimationTracks tracks;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (the current one included)
  std::string to;
  std::string trigger;
};

class AnimatorController {
 public:
  // Adds a state (the first one is the default); the reference stays valid
  // as more states are added, so tracks can be filled in afterwards.
  AnimatorState& AddState(std::string name, float lengthSeconds, bool loop = false, std::string nextState = {});
  AnimatorController& AddTransition(std::string from, std::string to, std::string trigger);
  AnimatorController& AddAnyStateTransition(std::string to, std::string trigger);
  void SetDefaultState(std::string name) { mDefaultState = std::move(name); }

  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorState* defaultState() const { return FindState(mDefaultState); }
  // The transition a set trigger fires from `current`: any-state
  // transitions first, then the state's own, each in the order added.
  const AnimatorTransition* FindTriggered(const std::string& current, const std::set<std::string>& triggers) const;

  // A track's value at `timeSeconds`: linear between keys, held outside them.
  static Vector3 Sample(const std::vector<Keyframe<Vector3>>& keys, float timeSeconds);
  static float Sample(const std::vector<Keyframe<float>>& keys, float timeSeconds);
  static Color Sample(const std::vector<Keyframe<Color>>& keys, float timeSeconds);

 private:
  std::deque<AnimatorState> mStates;
  std::vector<AnimatorTransition> mTransitions;
  std::string mDefaultState;
};

}  // namespace engine
