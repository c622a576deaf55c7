#pragma once
// Base of the 2D shapes that the point query and ray casts see. A shape
// lives in its object's local space, moved by `offset` (local units), and
// follows the transform (position, rotation, scale) wherever it goes. Only
// colliders that are enabled on an object active in the hierarchy take part
// in queries; they list themselves per engine while they are, and the point
// query's index (PointQueryIndex) holds them for that time.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/physics/PolygonMath.h"

namespace engine {

class Engine;
class PointQueryIndex;

class Collider2D : public Component {
 public:
  Vector2 offset() const { return mOffset; }
  void SetOffset(Vector2 localUnits) {
    mOffset = localUnits;
    ShapeChanged();
  }
  // Triggers are seen only by filters that accept them.
  bool isTrigger() const { return mIsTrigger; }
  void SetIsTrigger(bool trigger) { mIsTrigger = trigger; }

  // The world box around the shape.
  virtual Rect bounds() const = 0;
  // A world box that holds the shape, perhaps larger than bounds() but quick
  // to make: what the point query's index files the collider under.
  virtual Rect coarseBounds() const { return bounds(); }
  // Whether the world point lies in the shape; false while the collider
  // is not enabled on an active object.
  bool OverlapPoint(Vector2 worldPoint) const;
  // The first point where the world segment start→end enters the shape;
  // a start inside the shape hits at fraction 0 with the normal facing back
  // along the segment.
  bool CastSegment(Vector2 worldStart, Vector2 worldEnd, SegmentHit& hit) const;

 protected:
  virtual bool ContainsWorldPoint(Vector2 worldPoint) const = 0;
  // Only called when the start is outside the shape.
  virtual bool FirstCrossing(Vector2 worldStart, Vector2 worldEnd, SegmentHit& hit) const = 0;

  // For the shapes that work in local space: world → local (offset
  // removed) and a local normal turned into a world normal.
  Vector2 WorldToShapeLocal(const Affine2D& worldToLocal, Vector2 world) const;
  static Vector2 LocalNormalToWorld(const Affine2D& worldToLocal, Vector2 localNormal);
  // Every setter of the shape calls this, so the index files it anew.
  void ShapeChanged();

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PointQueryIndex;

  Vector2 mOffset;
  bool mIsTrigger = false;
  Engine* mRegisteredWith = nullptr;
  PointQueryIndex* mIndexedBy = nullptr;  // set by the index while it holds this collider
  std::uint32_t mIndexSlot = 0;
};

}  // namespace engine
