#pragma once
// Keeps a world object under a UI element as the main camera shows it: the
// reward coin flies in world units to "RewardCountCoin", which this keeps
// under the coin counter's coin on the game screen, whatever the zoom.

#include "engine/Component.h"

namespace engine {
class RectTransform;
}

namespace app {

class UiElementFollower : public engine::Component {
 public:
  explicit UiElementFollower(engine::RectTransform& target) : mTarget(target) {}
  engine::RectTransform& target() const { return mTarget; }
  // Moves to the world point (z = 0) under the target's centre.
  void Follow();

 protected:
  void Start() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  engine::RectTransform& mTarget;
};

}  // namespace app
