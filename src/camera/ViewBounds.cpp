/*
 * Measures the uncovered part of the view in world units, compares it with the bounds on x and on
 * y separately, and moves the camera by both shifts in a single SetPosition.
 */
#include "camera/ViewBounds.h"

#include "camera/CameraFit.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

float ShiftToKeepInBounds(float seenMin, float seenMax, float boundMin, float boundMax) {
  const bool seenIsShorter = seenMax - seenMin <= boundMax - boundMin;
  if (seenIsShorter) {
    // A span no longer than the bounds can overrun only one end, so the first shift found is
    // enough.
    if (seenMin < boundMin) return boundMin - seenMin;
    if (seenMax > boundMax) return boundMax - seenMax;
  } else {
    // The longer span is pushed outwards: seen [-100, 300] against bounds [-150, 150] shifts by
    // -50 to [-150, 250], which holds them.
    if (seenMin > boundMin) return boundMin - seenMin;
    if (seenMax < boundMax) return boundMax - seenMax;
  }
  return 0;
}

engine::Rect SeenWorldRect(const engine::Camera& camera, ScreenInsets covered) {
  const engine::Rect area = UncoveredScreenArea(camera.pixelSize(), covered);
  const engine::Vector3 low = camera.ScreenToWorldPoint({area.xMin(), area.yMin(), 0});
  const engine::Vector3 high = camera.ScreenToWorldPoint({area.xMax(), area.yMax(), 0});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void KeepViewInside(engine::Camera& camera, const ViewBounds& bounds, ScreenInsets covered) {
  const engine::Rect seen = SeenWorldRect(camera, covered);
  engine::Transform& transform = camera.transform();
  const engine::Vector3 position = transform.position();
  transform.SetPosition({position.x + ShiftToKeepInBounds(seen.xMin(), seen.xMax(), bounds.minX, bounds.maxX),
                         position.y + ShiftToKeepInBounds(seen.yMin(), seen.yMax(), bounds.minY, bounds.maxY),
                         position.z});
}
