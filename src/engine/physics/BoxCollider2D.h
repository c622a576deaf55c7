#pragma once
// A rectangle of `size` local units centred on `offset`; it turns and
// stretches with its transform. Points on its edges are inside.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return mSize; }
  void SetSize(Vector2 localUnits) {
    mSize = localUnits;
    ShapeChanged();
  }

  Rect bounds() const override;

 protected:
  bool ContainsWorldPoint(Vector2 worldPoint) const override;
  bool FirstCrossing(Vector2 worldStart, Vector2 worldEnd, SegmentHit& hit) const override;

 private:
  std::vector<Vector2> LocalCorners() const;  // counter-clockwise, offset applied

  Vector2 mSize{1, 1};
};

}  // namespace engine
