#pragma once
// The geometry the colliders share, on plain point lists.
//
// Point in polygon uses the even-odd rule with half-open edges: an edge
// counts for a horizontal ray to +x when its lower end is at or below the
// point and its upper end above it. Every edge is measured from its lower
// end, so two polygons that share an edge compute the same crossing and a
// point on that edge (or on a shared corner) belongs to exactly one of them.

#include <vector>

#include "engine/Math.h"

namespace engine {

struct SegmentHit {
  float fraction = 0;  // 0..1 along the segment
  Vector2 normal;      // unit, facing the segment's start
};

class PolygonMath {
 public:
  // Parity of crossings of one closed path (false for fewer than 3 points).
  static bool ContainsEvenOdd(const std::vector<Vector2>& path, Vector2 point);
  // The first crossing of the segment start→end with an edge of the closed
  // path, if any, measured on the segment (the start itself is not tested
  // for being inside: callers do that first).
  static bool FirstEdgeCrossing(const std::vector<Vector2>& path, Vector2 start, Vector2 end, SegmentHit& hit);
};

}  // namespace engine
