/*
 * Works in world space throughout: centre and radius are derived from the transform on each call,
 * and the point test, segment test and bounds all build on these two.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/Transform.h"

namespace engine {

Vector2 CircleCollider2D::worldCenter() const { return transform().TransformPoint(offset()); }

float CircleCollider2D::worldRadius() const {
  const Vector3 s = transform().lossyScale();
  // Absolute values keep a mirrored scale from shrinking the circle: radius 0.5 under scale (2,
  // -3) gives 1.5.
  return std::fabs(mRadius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::ContainsWorldPoint(Vector2 worldPoint) const {
  const float r = worldRadius();
  return (worldPoint - worldCenter()).SqrMagnitude() <= r * r;
}

bool CircleCollider2D::FirstCrossing(Vector2 start, Vector2 end, SegmentHit& hit) const {
  // |start + t d - c|² = r², smallest root in 0..1.
  const Vector2 d = end - start;
  const Vector2 f = start - worldCenter();
  const float r = worldRadius();
  const float a = Vector2::Dot(d, d);
  // A segment of no length would divide by zero below.
  if (a <= 0) return false;
  const float b = 2 * Vector2::Dot(f, d);
  const float c = Vector2::Dot(f, f) - r * r;
  const float discriminant = b * b - 4 * a * c;
  if (discriminant < 0) return false;
  // The smaller root is the entry. From (-2, 0) to (2, 0) against a unit circle at the origin: a =
  // 16, b = -16, c = 3, so t = 0.25, at (-1, 0).
  const float t = (-b - std::sqrt(discriminant)) / (2 * a);
  if (t < 0 || t > 1) return false;
  hit = {t, (start + d * t - worldCenter()).Normalized()};
  return true;
}

Rect CircleCollider2D::bounds() const {
  const Vector2 c = worldCenter();
  const float r = worldRadius();
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

}  // namespace engine
