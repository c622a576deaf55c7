/*
 * Walks the edges of a closed path, with j trailing i so that the last point joins the first, to
 * count ray crossings or find the nearest cut of a segment.
 */
#include "engine/physics/PolygonMath.h"

#include <cmath>

namespace engine {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

bool PolygonMath::ContainsEvenOdd(const std::vector<Vector2>& path, Vector2 p) {
  const size_t n = path.size();
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    Vector2 lo = path[j], hi = path[i];
    if (lo.y > hi.y) std::swap(lo, hi);
    // Two edges meeting at y = 2, one from 0 to 2 and one from 2 to 5, count once for a point at
    // that height. Horizontal edges never pass, so the division below cannot be by zero.
    if (!(lo.y <= p.y && p.y < hi.y)) continue;
    const float xCross = lo.x + (p.y - lo.y) * (hi.x - lo.x) / (hi.y - lo.y);
    if (p.x < xCross) inside = !inside;
  }
  return inside;
}

bool PolygonMath::FirstEdgeCrossing(const std::vector<Vector2>& path, Vector2 start, Vector2 end, SegmentHit& hit) {
  const size_t n = path.size();
  if (n < 2) return false;
  const Vector2 r = end - start;
  bool found = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector2 q = path[j];
    const Vector2 s = path[i] - q;
    const float denominator = Cross(r, s);
    if (std::fabs(denominator) < 1e-12f) continue;  // parallel: a grazing ray meets the neighbouring edges
    const Vector2 qp = q - start;
    // Solves start + t * r = q + u * s; both must lie in 0..1.
    const float t = Cross(qp, s) / denominator;
    const float u = Cross(qp, r) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1 || (found && t >= hit.fraction)) continue;
    Vector2 normal = Vector2{s.y, -s.x}.Normalized();
    if (Vector2::Dot(normal, r) > 0) normal = -normal;
    hit = {t, normal};
    found = true;
  }
  return found;
}

}  // namespace engine
