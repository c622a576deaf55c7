#include "quiz/PlaceFeedback.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

void PlaceFeedback::Burst(engine::GameObject& place) {
  EndBurst();
  mBurstRenderer = place.GetComponent<engine::Renderer>();
  // The place's own colour is taken on the next frame: whoever marked it
  // (a drag passing over it) gives it back in the same frame as the answer.
  mBurstStarted = false;
  mBurstTime = 0;
}

void PlaceFeedback::Shake(engine::GameObject& place) {
  EndShake();
  mShaken = &place.transform();
  mShakeOrigin = mShaken->localPosition();
  const engine::Camera* camera = engine::Camera::main();
  mShakeReach = (camera ? camera->orthographicSize() : 1.0f) * kShakeReachPerOrthoSize;
  mShakeTime = 0;
}

void PlaceFeedback::Finish() {
  EndBurst();
  EndShake();
}

void PlaceFeedback::EndBurst() {
  if (mBurstRenderer && mBurstStarted) mBurstRenderer->SetColor(mBurstOriginal);
  mBurstRenderer = nullptr;
}

void PlaceFeedback::EndShake() {
  if (mShaken) mShaken->SetLocalPosition(mShakeOrigin);
  mShaken = nullptr;
}

void PlaceFeedback::Update() {
  const float dt = engine::Time::deltaTime();
  constexpr float kPi = std::numbers::pi_v<float>;
  if (mBurstRenderer && !mBurstStarted) {
    mBurstOriginal = mBurstRenderer->color();
    mBurstStarted = true;
  } else if (mBurstRenderer) {
    mBurstTime += dt;
    if (mBurstTime >= kBurstSeconds) {
      EndBurst();
    } else {
      // Up and down kBurstFlashes times: 0 at the start and the end.
      const float wave = std::sin(mBurstTime / kBurstSeconds * kPi * static_cast<float>(kBurstFlashes));
      mBurstRenderer->SetColor(engine::Color::Lerp(mBurstOriginal, kBurstColor, wave * wave));
    }
  }
  if (mShaken) {
    mShakeTime += dt;
    if (mShakeTime >= kShakeSeconds) {
      EndShake();
    } else {
      const float fade = 1.0f - mShakeTime / kShakeSeconds;
      const float offset = std::sin(mShakeTime / kShakeSeconds * 2 * kPi * kShakeCycles) * mShakeReach * fade;
      mShaken->SetLocalPosition(mShakeOrigin + engine::Vector3{offset, 0, 0});
    }
  }
}
