/*
 * Reports the watched object to the manager when the component is destroyed.
 */
#include "engine/tween/TweenLink.h"

#include "engine/tween/TweenManager.h"

namespace engine {

TweenLink::~TweenLink() {
  if (mObject) mManager.OnLinkedObjectGone(mObject);
}

}  // namespace engine
