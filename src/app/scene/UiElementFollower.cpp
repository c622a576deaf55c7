/*
 * Turns the target's screen centre into a world point through the main camera and moves there;
 * without a main camera the object stays put.
 */
#include "app/scene/UiElementFollower.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace app {

void UiElementFollower::Follow() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector2 centre = mTarget.screenRect().center();
  const engine::Vector3 world = camera->ScreenToWorldPoint({centre.x, centre.y, 0});
  transform().SetPosition({world.x, world.y, 0});
}

}  // namespace app
