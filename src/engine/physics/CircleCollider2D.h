#pragma once
// A circle of `radius` local units centred on `offset`. It stays a circle
// under any scale: the radius grows with the larger of the two scale axes
// (absolute lossy scale). Points on the rim are inside.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return mRadius; }
  void SetRadius(float localUnits) {
    mRadius = localUnits;
    ShapeChanged();
  }

  Vector2 worldCenter() const;
  float worldRadius() const;
  Rect bounds() const override;

 protected:
  bool ContainsWorldPoint(Vector2 worldPoint) const override;
  bool FirstCrossing(Vector2 worldStart, Vector2 worldEnd, SegmentHit& hit) const override;

 private:
  float mRadius = 0.5f;
};

}  // namespace engine
