/*
 * Tests points and segments against a rectangle by taking them into its local space with the
 * inverse transform, so rotation and scale need no cases of their own. The world box goes the
 * other way, from local corners to world points.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/render/BoundsBuilder.h"

namespace engine {

std::vector<Vector2> BoxCollider2D::LocalCorners() const {
  const Vector2 h = mSize / 2;
  const Vector2 c = offset();
  return {c + Vector2{-h.x, -h.y}, c + Vector2{h.x, -h.y}, c + Vector2{h.x, h.y}, c + Vector2{-h.x, h.y}};
}

bool BoxCollider2D::ContainsWorldPoint(Vector2 worldPoint) const {
  // The offset is already removed here, so half sizes suffice: size (2, 1) accepts |x| up to 1 and
  // |y| up to 0.5.
  const Vector2 local = WorldToShapeLocal(transform().LocalToWorld().Inverse(), worldPoint);
  return std::fabs(local.x) <= std::fabs(mSize.x) / 2 && std::fabs(local.y) <= std::fabs(mSize.y) / 2;
}

bool BoxCollider2D::FirstCrossing(Vector2 worldStart, Vector2 worldEnd, SegmentHit& hit) const {
  const Affine2D worldToLocal = transform().LocalToWorld().Inverse();
  // Corners carry the offset, so the segment is taken into plain local space.
  const Vector2 start = worldToLocal.Apply(worldStart);
  const Vector2 end = worldToLocal.Apply(worldEnd);
  if (!PolygonMath::FirstEdgeCrossing(LocalCorners(), start, end, hit)) return false;
  // An affine map keeps fractions along a segment, so only the normal needs converting.
  hit.normal = LocalNormalToWorld(worldToLocal, hit.normal);
  return true;
}

Rect BoxCollider2D::bounds() const {
  const Affine2D toWorld = transform().LocalToWorld();
  BoundsBuilder box;
  for (const Vector2& corner : LocalCorners()) box.Add(toWorld.Apply(corner));
  return box.Build();
}

}  // namespace engine
