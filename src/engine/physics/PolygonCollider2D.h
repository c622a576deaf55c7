#pragma once
// A collider made of closed paths in local units: a state with islands has
// one path per island. Containment is even-odd over all paths together, so
// a path lying inside another cuts a hole. A query turns the point into
// local space once and skips every path whose box does not hold it.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(mPaths.size()); }
  // Grows with empty paths or drops the last ones.
  void SetPathCount(int count);
  // An empty list for an index out of range.
  const std::vector<Vector2>& GetPath(int index) const;
  // Grows the path list as needed. A path of fewer than three points holds
  // nothing.
  void SetPath(int index, std::vector<Vector2> localPoints);
  // Path 0, the common single-path case.
  const std::vector<Vector2>& points() const { return GetPath(0); }
  void SetPoints(std::vector<Vector2> localPoints) { SetPath(0, std::move(localPoints)); }
  int GetTotalPointCount() const;

  Rect bounds() const override;
  // The world box of the four corners of localBounds(): no walk over the points.
  Rect coarseBounds() const override;
  // The box around every path, local units (offset not applied).
  Rect localBounds() const { return mLocalBounds; }

 protected:
  bool ContainsWorldPoint(Vector2 worldPoint) const override;
  bool FirstCrossing(Vector2 worldStart, Vector2 worldEnd, SegmentHit& hit) const override;

 private:
  struct Path {
    std::vector<Vector2> points;
    Rect box;  // local units; tested inclusively before the edges
  };
  bool ContainsLocalPoint(Vector2 local) const;
  void RefreshLocalBounds();

  std::vector<Path> mPaths;
  Rect mLocalBounds;
};

}  // namespace engine
