/*
 * Wraps the shapes' own tests with the checks common to them, and keeps the collider listed with
 * its engine and the point query index between OnEnable and OnDisable.
 */
#include "engine/physics/Collider2D.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/physics/PointQueryIndex.h"
#include "engine/render/LiveComponents.h"

namespace engine {

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  return isActiveAndEnabled() && !IsDestroyed() && ContainsWorldPoint(worldPoint);
}

bool Collider2D::CastSegment(Vector2 start, Vector2 end, SegmentHit& hit) const {
  if (!isActiveAndEnabled() || IsDestroyed()) return false;
  // Handling an inside start here lets FirstCrossing look for entries alone.
  if (ContainsWorldPoint(start)) {
    hit = {0, -(end - start).Normalized()};
    return true;
  }
  return FirstCrossing(start, end, hit);
}

Vector2 Collider2D::WorldToShapeLocal(const Affine2D& worldToLocal, Vector2 world) const {
  return Vector2(worldToLocal.Apply(world)) - mOffset;
}

Vector2 Collider2D::LocalNormalToWorld(const Affine2D& worldToLocal, Vector2 n) {
  // Normals go through the transpose of the inverse linear part.
  return Vector2{worldToLocal.a * n.x + worldToLocal.b * n.y, worldToLocal.c * n.x + worldToLocal.d * n.y}.Normalized();
}

void Collider2D::ShapeChanged() {
  // Null while no index holds the collider; a shape changed then needs no refiling.
  if (mIndexedBy) mIndexedBy->Moved(*this);
}

void Collider2D::OnEnable() {
  mRegisteredWith = &Engine::Current();
  LiveComponents<Collider2D>::Of(*mRegisteredWith).Add(*this);
  PointQueryIndex::Of(*mRegisteredWith).Add(*this);
}

// Leaves the engine remembered by OnEnable, not the current one, which may differ by now. Clearing
// the pointer makes a second call harmless to the list.
void Collider2D::OnDisable() {
  if (mIndexedBy) mIndexedBy->Remove(*this);
  if (mRegisteredWith) LiveComponents<Collider2D>::Of(*mRegisteredWith).Remove(*this);
  mRegisteredWith = nullptr;
}

}  // namespace engine
