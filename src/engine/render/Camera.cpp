/*
 * Picks the main camera and converts points between screen pixels, the 0..1 viewport and the world
 * for an orthographic view. Screen and world conversions go through the viewport, so the view's
 * size and rotation are handled in one pair of inverse methods. Enabled cameras register in a live
 * list, which main() searches.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/BoundsBuilder.h"
#include "engine/render/LiveComponents.h"
#include "engine/render/SceneOrder.h"

namespace engine {
namespace {

Vector2 Rotate(Vector2 v, float degrees) {
  const float rad = degrees * kDegToRad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

}  // namespace

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Camera* best = nullptr;
  for (Camera* camera : LiveComponents<Camera>::Current().items()) {
    if (!camera->isActiveAndEnabled() || !camera->gameObject().CompareTag(kMainCameraTag)) continue;
    // The tagged camera earliest in scene order wins, whatever order the cameras were enabled in.
    if (!best || SceneOrder::Of(*camera) < SceneOrder::Of(*best)) best = camera;
  }
  return best;
}

void Camera::OnEnable() {
  LiveComponents<Camera>::Current().Add(*this);
  mRegistered = true;
}

void Camera::OnDisable() {
  if (mRegistered) LiveComponents<Camera>::Current().Remove(*this);
  mRegistered = false;
}

Vector2 Camera::pixelSize() const { return Engine::Current().screenSize(); }

float Camera::aspect() const {
  const Vector2 size = pixelSize();
  // A screen without height falls back to a square view, avoiding a division by zero.
  return size.y > 0 ? size.x / size.y : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Vector2 size = pixelSize();
  return {size.x > 0 ? s.x / size.x : 0, size.y > 0 ? s.y / size.y : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Vector2 size = pixelSize();
  return {v.x * size.x, v.y * size.y, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const float halfHeight = mOrthographicSize;
  const float halfWidth = halfHeight * aspect();
  // With size 5 and aspect 2 the half width is 10, so viewport (1, 0.5) lies (10, 0) from the
  // centre before rotation.
  const Vector2 fromCentre{(v.x - 0.5f) * 2 * halfWidth, (v.y - 0.5f) * 2 * halfHeight};
  const Vector3 eye = transform().position();
  const Vector2 world = Vector2{eye.x, eye.y} + Rotate(fromCentre, transform().rotation());
  return {world.x, world.y, eye.z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  const Vector3 eye = transform().position();
  // Turning by the negative angle undoes the camera's rotation, reversing ViewportToWorldPoint.
  const Vector2 fromCentre = Rotate(Vector2{w.x - eye.x, w.y - eye.y}, -transform().rotation());
  const float halfHeight = mOrthographicSize;
  const float halfWidth = halfHeight * aspect();
  // A view of zero size maps everything to the centre, 0.5.
  return {halfWidth != 0 ? fromCentre.x / (2 * halfWidth) + 0.5f : 0.5f,
          halfHeight != 0 ? fromCentre.y / (2 * halfHeight) + 0.5f : 0.5f, w.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPixels) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screenPixels));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Rect Camera::visibleWorldRect() const {
  BoundsBuilder box;
  // A rotated camera can have its extremes at any corner, so all four are added; the result then
  // encloses more than the view shows.
  for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}})
    box.Add(ViewportToWorldPoint(corner));
  return box.Build();
}

}  // namespace engine
