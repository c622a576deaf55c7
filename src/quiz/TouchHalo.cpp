/*
 * Measures the distance from a world point to a place's polygon, taking the nearest edge over all
 * its paths, as the value Reaches compares with the halo's reach.
 */
#include "quiz/TouchHalo.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PolygonCollider2D.h"

namespace {

// Projects p onto ab and clamps to the segment's ends. For a (0,0), b (4,0) and p (6,3), t is
// 24/16, clamped to 1, so the distance is measured to b, about 3.6. A zero-length segment uses a
// and avoids dividing by 0.
float DistanceToSegment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 ab = b - a;
  const float lengthSquared = ab.SqrMagnitude();
  const float t = lengthSquared > 0 ? std::clamp(engine::Vector2::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return engine::Vector2::Distance(p, a + ab * t);
}

}  // namespace

float TouchHalo::DistanceFrom(engine::Vector2 worldPoint) const {
  constexpr float kFar = std::numeric_limits<float>::infinity();
  const auto* shape = gameObject().GetComponent<engine::PolygonCollider2D>();
  if (!shape || !shape->isActiveAndEnabled()) return kFar;
  if (shape->OverlapPoint(worldPoint)) return 0;
  const engine::Affine2D toWorld = transform().LocalToWorld();
  const auto world = [&](engine::Vector2 local) {
    // Added in local space, before the transform, so the offset turns and scales with the object.
    local += shape->offset();
    return engine::Vector2(toWorld.Apply({local.x, local.y, 0}));
  };
  float nearest = kFar;
  for (int path = 0; path < shape->pathCount(); ++path) {
    const std::vector<engine::Vector2>& points = shape->GetPath(path);
    // j trails i and starts at the last point, so the closing edge is measured too.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
      nearest = std::min(nearest, DistanceToSegment(worldPoint, world(points[j]), world(points[i])));
  }
  return nearest;
}
