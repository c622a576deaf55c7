/*
 * Decides whether a query may return a collider: its object's layer and its trigger flag must both
 * pass.
 */
#include "engine/physics/ContactFilter2D.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

bool ContactFilter2D::IsFilteringTrigger(const Collider2D& collider) const {
  return !useTriggers && collider.isTrigger();
}

bool ContactFilter2D::Accepts(const Collider2D& collider) const {
  return !IsFilteringLayerMask(collider.gameObject().layer()) && !IsFilteringTrigger(collider);
}

}  // namespace engine
