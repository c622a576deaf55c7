/*
 * Runs the coin's flight as two states held in isRightAnswerGiven. A right answer shows and places
 * the coin and sets the flag; Update then steps it toward the counter until Arrive hides it,
 * clears the flag and raises the event. Awake must have stored the scale before the first answer,
 * because showing the coin restores it.
 */
#include "quiz/RewardCoinBehavior.h"

#include "core/AudioManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"

namespace {

// Orthographic size of the view whose pace mSpeed gives: the map's full height.
constexpr float kPaceViewSize = 22.40063f;

engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxStep) {
  const engine::Vector3 gap = to - from;
  const float distance = gap.Magnitude();
  // A step that would reach or pass the target returns the target itself, so the coin cannot
  // overshoot. With a gap of 10 and a maxStep of 2.5, the result lies a quarter of the way along.
  if (distance <= maxStep || distance == 0) return to;
  return from + gap * (maxStep / distance);
}

}  // namespace

RewardCoinBehavior::RewardCoinBehavior() {
  mListeners.On<GameEvents::RightAnswerGivenByUser>(this, &RewardCoinBehavior::rightAnswerGiven);
}

void RewardCoinBehavior::Awake() {
  // Must be read before the next line zeroes the scale, or the coin would be restored to 0 and
  // stay invisible.
  mOriginalScale = transform().localScale();
  transform().SetLocalScale({0, 0, 0});
}

void RewardCoinBehavior::OnEnable() { mListeners.Start(); }

void RewardCoinBehavior::OnDisable() { mListeners.Stop(); }

void RewardCoinBehavior::rightAnswerGiven() {
  transform().SetLocalScale(mOriginalScale);
  const engine::Input& input = engine::Engine::Current().input();
  const engine::Vector2 screen = input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
  // With no main camera the coin starts from wherever it last was.
  if (const engine::Camera* camera = engine::Camera::main()) {
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    transform().SetPosition({world.x, world.y, 0});
  }
  isRightAnswerGiven = true;
}

void RewardCoinBehavior::Update() {
  if (!isRightAnswerGiven) return;
  if (!mRewardCountCoin) {
    engine::Log::Error("RewardCoinBehavior: no coin counter to fly to; the coin lands where it is");
    Arrive();
    return;
  }
  // mSpeed is the pace on the view of the map's full height; on a wider or
  // closer view the coin keeps that pace on screen, so its flight lasts as
  // long at every zoom.
  const engine::Camera* camera = engine::Camera::main();
  // At an orthographic size of half kPaceViewSize, an mSpeed of 25 becomes 12.5 world units per
  // second.
  const float speed = camera ? mSpeed * camera->orthographicSize() / kPaceViewSize : mSpeed;
  const engine::Vector3 target = mRewardCountCoin->position();
  const engine::Vector3 next = MoveTowards(transform().position(), target, speed * engine::Time::deltaTime());
  transform().SetPosition(next);
  if (engine::Vector3::Distance(next, target) < kArrivalDistance) Arrive();
}

void RewardCoinBehavior::Arrive() {
  transform().SetLocalScale({0, 0, 0});
  PlaySound("CoinDroppedInChest");
  // Cleared before the event is raised, so a handler that brings on another right answer at once
  // keeps its new flight.
  isRightAnswerGiven = false;
  GameEvents::Raise(GameEvents::CoinAddedToChest{});
}

void RewardCoinBehavior::PlaySound(const char* name) {
  // A sound failure of this type is only logged, so Arrive still goes on to raise its event.
  try {
    AudioManager& sounds = mAudioManager ? *mAudioManager : AudioManager::getInstance();
    sounds.Play(name, false);
  } catch (const AudioManagerException& error) {
    engine::Log::Warning(std::string("RewardCoinBehavior: ") + error.what());
  }
}
