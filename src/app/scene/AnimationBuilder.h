#pragma once
// The game's short animations and their objects: the time-up and well-done
// banners whose first state, once left, tells the game the animation has
// ended; the game-over picture, which the game scales up from its small
// resting size; the hint's puff ("PoofAnimation", trigger "Active"); and a
// gentle looping pulse for illustrations.

#include <memory>
#include <string>

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace app {

// State names the game's animation behaviours listen for.
inline constexpr const char* kTimeUpState = "TimeUp";
inline constexpr const char* kWellDoneState = "WellDone";
inline constexpr const char* kAnimationDoneState = "Done";
inline constexpr const char* kPoofTrigger = "Active";
inline constexpr float kEndAnimationSeconds = 2.5f;

// A banner that pops in, wobbles for kEndAnimationSeconds in `stateName`,
// then holds in "Done".
std::shared_ptr<const engine::AnimatorController> EndAnimationController(const std::string& stateName);
// "Idle" (invisible) until the trigger "Active" plays "Poof" once.
std::shared_ptr<const engine::AnimatorController> PoofController();
// "Pulse": a slow breathing of the scale, looping.
std::shared_ptr<const engine::AnimatorController> PulseController();

// Adds a looping pulse to a picture.
void AddPulse(engine::GameObject& object);

struct EndAnimationObjects {
  engine::GameObject* timeUp = nullptr;    // "TimeupAnimation"
  engine::GameObject* wellDone = nullptr;  // "WellDoneAnimation"
  engine::GameObject* gameOver = nullptr;  // "GameOver"
};
// The three end-of-round pictures, hidden, over the game screen.
EndAnimationObjects BuildEndAnimations(engine::GameObject& gameScreen);
// The hint's puff over the answer box.
engine::GameObject& BuildPoofAnimation(engine::GameObject& answerBox);

}  // namespace app
