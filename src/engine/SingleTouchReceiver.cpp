#include "engine/SingleTouchReceiver.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void SingleTouchReceiver::RouteSingleTouch(const Input& input) {
  if (input.touchCount() != 1) return;
  const Touch& touch = input.GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      // A finger that comes down on the interface drags nothing on the map.
      if (Engine::HasCurrent() && EventSystem::Current().IsPointerOverGameObject(touch.fingerId)) break;
      OnTouchBegan(touch.position);
      break;
    case TouchPhase::Moved:
      OnTouchMoved(touch.position, touch.deltaPosition);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      OnTouchEnded();
      break;
    case TouchPhase::Stationary:
      break;
  }
}

}  // namespace engine
