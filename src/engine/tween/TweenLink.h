#pragma once
// Put on every scene object a tween is tied to: when the object is freed
// (its components are destroyed with it), this tells the object's tweens
// to die quietly, so no tween ever writes through a pointer to a freed
// transform. Added by the tween manager; game code never adds one.

#include "engine/Component.h"

namespace engine {

class TweenManager;

class TweenLink : public Component {
 public:
  explicit TweenLink(TweenManager& manager) : mManager(manager) {}
  ~TweenLink() override;

  // The object it watches; set when it is attached.
  void Watch(const GameObject& object) { mObject = &object; }

 private:
  TweenManager& mManager;
  const GameObject* mObject = nullptr;
};

}  // namespace engine
