#pragma once
// Something the player drags with one finger (a character onto the map, a
// puzzle piece): this frame's touch goes to began / moved / ended when
// exactly one finger is down. Two fingers are a pinch for the camera, never
// a drag; a cancelled touch ends the drag like a lifted one. A finger that
// comes down on the interface (a card, a button, the answer box) begins no
// drag.

#include "engine/Math.h"

namespace engine {

class Input;

class SingleTouchReceiver {
 public:
  virtual ~SingleTouchReceiver() = default;

 protected:
  virtual void OnTouchBegan(Vector2 screenPixels) = 0;
  virtual void OnTouchMoved(Vector2 screenPixels, Vector2 deltaPixels) = 0;
  virtual void OnTouchEnded() = 0;

  void RouteSingleTouch(const Input& input);
};

}  // namespace engine
