#include "camera/CameraFit.h"

#include <algorithm>

float OrthographicSizeToFitPicture(float screenAspect, const engine::Rect& picture) {
  if (picture.height <= 0) return 0;
  const float halfHeight = picture.height * 0.5f;
  const float pictureAspect = picture.width / picture.height;
  if (screenAspect >= pictureAspect || screenAspect <= 0) return halfHeight;
  return pictureAspect / screenAspect * halfHeight;
}

engine::Rect UncoveredScreenArea(engine::Vector2 screenPixels, ScreenInsets covered) {
  const float top = std::max(covered.top, 0.0f), bottom = std::max(covered.bottom, 0.0f);
  const float left = std::max(covered.left, 0.0f), right = std::max(covered.right, 0.0f);
  float height = screenPixels.y - top - bottom, width = screenPixels.x - left - right;
  float y = bottom, x = left;
  // Strips that leave nothing between them count as uncovered, each way on its own.
  if (height <= 0) y = 0, height = screenPixels.y;
  if (width <= 0) x = 0, width = screenPixels.x;
  return {x, y, width, height};
}

FramedView ViewFramingPicture(engine::Vector2 screenPixels, ScreenInsets covered, const engine::Rect& picture) {
  if (picture.width <= 0 || picture.height <= 0 || screenPixels.x <= 0 || screenPixels.y <= 0) return {};
  const engine::Rect area = UncoveredScreenArea(screenPixels, covered);
  const float pixelsPerUnit = std::min(area.width / picture.width, area.height / picture.height);
  // The picture's centre sits at the area's centre; the camera looks at the
  // screen's centre, this far beside, above or below it.
  const engine::Vector2 centreOffsetUnits =
      (engine::Vector2{screenPixels.x, screenPixels.y} * 0.5f - area.center()) / pixelsPerUnit;
  return {screenPixels.y * 0.5f / pixelsPerUnit, picture.center() + centreOffsetUnits};
}
