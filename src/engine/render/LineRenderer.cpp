/*
 * Turns a polyline into a flat triangle ribbon. BuildRibbon takes world-space points from
 * WorldPositions, asks LeftOffset for the edge offset at each point and places one vertex on
 * either side, then joins neighbouring pairs with two triangles. The bounds come from the same
 * ribbon, rebuilt on each call, so mitred corners are included.
 */
#include "engine/render/LineRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/BoundsBuilder.h"

namespace engine {
namespace {

Vector2 LeftNormal(Vector2 direction) { return {-direction.y, direction.x}; }

// Offset from point i to its left edge: the mitre of the two segments
// that meet there, cut at the mitre limit.
Vector2 LeftOffset(const std::vector<Vector2>& points, size_t i, bool loop, float halfWidth) {
  const size_t n = points.size();
  const bool hasPrev = i > 0 || loop;
  const bool hasNext = i + 1 < n || loop;
  // Adding n before subtracting 1 keeps the unsigned index from wrapping: i = 0 with n = 4 gives
  // 3.
  const Vector2 prev = hasPrev ? points[(i + n - 1) % n] : points[i];
  const Vector2 next = hasNext ? points[(i + 1) % n] : points[i];
  const Vector2 dIn = (points[i] - prev).Normalized();
  const Vector2 dOut = (next - points[i]).Normalized();
  if (!hasPrev || dIn.SqrMagnitude() == 0) return LeftNormal(dOut) * halfWidth;
  if (!hasNext || dOut.SqrMagnitude() == 0) return LeftNormal(dIn) * halfWidth;
  const Vector2 tangent = (dIn + dOut).Normalized();
  if (tangent.SqrMagnitude() == 0) return LeftNormal(dIn) * halfWidth;  // the line turns right back
  const Vector2 miter = LeftNormal(tangent);
  const float cosHalfAngle = Vector2::Dot(miter, LeftNormal(dIn));
  // Dividing by the cosine keeps both edges halfWidth away from their segments: a 90 degree turn
  // gives about 1.41 half-widths. Past a 120 degree turn the cosine drops below 0.5 and the limit
  // of 2 takes over.
  const float length = std::min(halfWidth / std::max(cosHalfAngle, 1e-6f), halfWidth * LineRenderer::kMiterLimit);
  return miter * length;
}

}  // namespace

std::vector<Vector2> LineRenderer::WorldPositions() const {
  std::vector<Vector2> world;
  world.reserve(mPositions.size());
  if (mUseWorldSpace) {
    for (const Vector3& p : mPositions) world.emplace_back(p.x, p.y);
  } else {
    const Affine2D toWorld = transform().LocalToWorld();
    for (const Vector3& p : mPositions) world.push_back(toWorld.Apply(p));
  }
  return world;
}

LineRenderer::Ribbon LineRenderer::BuildRibbon() const {
  Ribbon ribbon;
  if (!HasSomethingToDraw()) return ribbon;
  // Offsets are added after the conversion to world space, so the transform's scale does not
  // change the width.
  const std::vector<Vector2> points = WorldPositions();
  const float halfWidth = mWidth / 2;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector2 offset = LeftOffset(points, i, mLoop, halfWidth);
    ribbon.vertices.push_back(points[i] + offset);
    ribbon.vertices.push_back(points[i] - offset);
  }
  const int n = static_cast<int>(points.size());
  const int segments = mLoop ? n : n - 1;
  for (int s = 0; s < segments; ++s) {
    // The modulo closes a loop: with three points, segment 2 joins vertices 4 and 5 to 0 and 1.
    const int a = 2 * s, b = 2 * ((s + 1) % n);
    // Counter-clockwise for a line running along +x: right-a, right-b, left-b; right-a, left-b, left-a.
    ribbon.triangles.insert(ribbon.triangles.end(), {a + 1, b + 1, b, a + 1, b, a});
  }
  return ribbon;
}

Rect LineRenderer::bounds() const {
  BoundsBuilder box;
  for (const Vector2& v : BuildRibbon().vertices) box.Add(v);
  if (box.IsEmpty()) {
    const Vector3 p = transform().position();
    return {p.x, p.y, 0, 0};
  }
  return box.Build();
}

}  // namespace engine
