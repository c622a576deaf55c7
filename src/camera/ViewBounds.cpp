#include "camera/ViewBounds.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace {

// Like std::clamp, but defined when the range is empty (lo above hi): the
// lower end wins, which cannot happen once the size limit has been applied.
float ClampToRange(float value, float lo, float hi) { return std::max(lo, std::min(value, hi)); }

}  // namespace

float MaxOrthographicSizeInside(const ViewBounds& bounds, float screenWidthPixels, float screenHeightPixels) {
  float limit = (bounds.maxY - bounds.minY) * 0.5f - 0.001f;
  if (screenWidthPixels > 0)
    limit = std::min(limit, (bounds.maxX - bounds.minX) * screenHeightPixels / (2.0f * screenWidthPixels) - 0.001f);
  return limit;
}

void KeepViewInside(engine::Camera& camera, const ViewBounds& bounds) {
  const engine::Vector2 screen = camera.pixelSize();
  camera.SetOrthographicSize(
      std::min(camera.orthographicSize(), MaxOrthographicSizeInside(bounds, screen.x, screen.y)));

  // Half the view's width and height, world units.
  const engine::Vector3 centre = camera.ScreenToWorldPoint({screen.x * 0.5f, screen.y * 0.5f, 0});
  const engine::Vector3 origin = camera.ScreenToWorldPoint({0, 0, 0});
  const float halfWidth = centre.x - origin.x;
  const float halfHeight = centre.y - origin.y;

  engine::Transform& transform = camera.transform();
  const engine::Vector3 position = transform.position();
  transform.SetPosition({ClampToRange(position.x, bounds.minX + halfWidth, bounds.maxX - halfWidth),
                         ClampToRange(position.y, bounds.minY + halfHeight, bounds.maxY - halfHeight), position.z});
}
