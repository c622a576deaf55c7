/*
 * Tests points and segments against a set of closed paths by bringing the query into local space,
 * where the paths and their boxes are stored. SetPath and SetPathCount renew the cached boxes
 * before reporting the change, because coarseBounds and the containment test rely on them. Paths
 * of fewer than three points are kept but left out of queries and bounds.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/Transform.h"
#include "engine/render/BoundsBuilder.h"

namespace engine {
namespace {

bool BoxHolds(const Rect& box, Vector2 p) {
  return p.x >= box.xMin() && p.x <= box.xMax() && p.y >= box.yMin() && p.y <= box.yMax();
}

}  // namespace

void PolygonCollider2D::SetPathCount(int count) {
  mPaths.resize(static_cast<size_t>(std::max(count, 0)));
  RefreshLocalBounds();
  ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
  // Out-of-range calls share this empty list. Otherwise the reference points into mPaths, so a
  // later resize of the paths can invalidate it.
  static const std::vector<Vector2> kNone;
  return index >= 0 && index < pathCount() ? mPaths[static_cast<size_t>(index)].points : kNone;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> localPoints) {
  if (index < 0) return;
  if (index >= pathCount()) mPaths.resize(static_cast<size_t>(index) + 1);
  Path& path = mPaths[static_cast<size_t>(index)];
  BoundsBuilder box;
  // The box is measured before the points are moved into the path, which leaves localPoints
  // unspecified.
  for (const Vector2& p : localPoints) box.Add(p);
  path.box = box.Build();
  path.points = std::move(localPoints);
  RefreshLocalBounds();
  ShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
  int total = 0;
  for (const Path& path : mPaths) total += static_cast<int>(path.points.size());
  return total;
}

void PolygonCollider2D::RefreshLocalBounds() {
  BoundsBuilder box;
  for (const Path& path : mPaths)
    if (path.points.size() >= 3) {
      box.Add({path.box.xMin(), path.box.yMin()});
      box.Add({path.box.xMax(), path.box.yMax()});
    }
  mLocalBounds = box.Build();
}

bool PolygonCollider2D::ContainsLocalPoint(Vector2 local) const {
  if (!BoxHolds(mLocalBounds, local)) return false;
  // Each path outside whose box the point lies adds an even number of
  // crossings, so skipping it leaves the parity as it is.
  bool inside = false;
  // A point inside both an outer path and a path within it flips the parity twice and ends
  // outside, which makes the hole.
  for (const Path& path : mPaths)
    if (path.points.size() >= 3 && BoxHolds(path.box, local) && PolygonMath::ContainsEvenOdd(path.points, local))
      inside = !inside;
  return inside;
}

bool PolygonCollider2D::ContainsWorldPoint(Vector2 worldPoint) const {
  if (mPaths.empty()) return false;
  const Affine2D worldToLocal = transform().LocalToWorld().Inverse();
  return ContainsLocalPoint(WorldToShapeLocal(worldToLocal, worldPoint));
}

bool PolygonCollider2D::FirstCrossing(Vector2 worldStart, Vector2 worldEnd, SegmentHit& hit) const {
  // An affine map keeps fractions along a segment, so the edges are cut in local space.
  const Affine2D worldToLocal = transform().LocalToWorld().Inverse();
  const Vector2 start = WorldToShapeLocal(worldToLocal, worldStart);
  const Vector2 end = WorldToShapeLocal(worldToLocal, worldEnd);
  bool found = false;
  for (const Path& path : mPaths) {
    if (path.points.size() < 3) continue;
    SegmentHit candidate;
    // Each path reports its own first crossing; the smallest fraction wins, and the earlier path
    // keeps a tie.
    if (PolygonMath::FirstEdgeCrossing(path.points, start, end, candidate) &&
        (!found || candidate.fraction < hit.fraction)) {
      hit = candidate;
      found = true;
    }
  }
  // Converted once, for the winning edge only; until here the normal is in local space.
  if (found) hit.normal = LocalNormalToWorld(worldToLocal, hit.normal);
  return found;
}

Rect PolygonCollider2D::coarseBounds() const {
  const Affine2D toWorld = transform().LocalToWorld();
  const Vector2 low = Vector2{mLocalBounds.xMin(), mLocalBounds.yMin()} + offset();
  const Vector2 high = Vector2{mLocalBounds.xMax(), mLocalBounds.yMax()} + offset();
  BoundsBuilder box;
  // Under rotation any corner can become the extreme one, so two are not enough. A 1 by 1 square
  // turned by 45 degrees gets a box about 1.41 wide.
  for (const Vector2& corner : {low, Vector2{high.x, low.y}, high, Vector2{low.x, high.y}})
    box.Add(toWorld.Apply(corner));
  return box.Build();
}

Rect PolygonCollider2D::bounds() const {
  const Affine2D toWorld = transform().LocalToWorld();
  BoundsBuilder box;
  // Walks the points themselves, so for a rotated shape this box can be tighter than coarseBounds.
  for (const Path& path : mPaths)
    if (path.points.size() >= 3)
      for (const Vector2& p : path.points) box.Add(toWorld.Apply(p + offset()));
  // Without a usable path the result is a zero-size box at the collider's offset in the world, not
  // at the world origin.
  if (box.IsEmpty()) {
    const Vector3 p = toWorld.Apply(offset());
    return {p.x, p.y, 0, 0};
  }
  return box.Build();
}

}  // namespace engine
