/*
 * Reaches the game object and transform through the hit's collider, giving nullptr for an empty
 * hit.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

GameObject* RaycastHit2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine
