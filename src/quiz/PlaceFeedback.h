#pragma once
// What a place does when it has been answered: a right one flashes bright
// twice while the reward coin flies from it, a wrong one shakes from side to
// side. Each ends where it began: the place's own colour and position come
// back exactly, also when the round ends halfway (Finish). When this
// component goes (the scene is taken down), the places may already be gone:
// it lets go of them without touching them.
// One right and one wrong place at a time; a new one finishes the last.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

class PlaceFeedback : public engine::Component {
 public:
  static constexpr float kBurstSeconds = 1.0f;
  static constexpr int kBurstFlashes = 2;
  static constexpr engine::Color kBurstColor{1.0f, 0.95f, 0.55f, 1};
  static constexpr float kShakeSeconds = 0.45f;
  static constexpr float kShakeCycles = 4;
  // Side-to-side reach of the shake per world unit of the camera's half
  // height, so that it looks the same at every zoom.
  static constexpr float kShakeReachPerOrthoSize = 0.012f;

  void Burst(engine::GameObject& place);
  void Shake(engine::GameObject& place);
  // Ends both at once, the places as they were.
  void Finish();

  bool isBursting() const { return mBurstRenderer != nullptr; }
  bool isShaking() const { return mShaken != nullptr; }

 protected:
  void Update() override;
  void OnDisable() override { LetGo(); }
  void OnDestroy() override { LetGo(); }

 private:
  void EndBurst();
  void EndShake();
  void LetGo() {
    mBurstRenderer = nullptr;
    mShaken = nullptr;
  }

  engine::Renderer* mBurstRenderer = nullptr;
  engine::Color mBurstOriginal;
  bool mBurstStarted = false;  // its own colour is known
  float mBurstTime = 0;        // seconds
  engine::Transform* mShaken = nullptr;
  engine::Vector3 mShakeOrigin;
  float mShakeReach = 0;  // world units
  float mShakeTime = 0;   // seconds
};
