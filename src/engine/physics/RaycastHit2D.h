#pragma once
// One result of a 2D query. The collider pointer stays valid until the
// end of the frame (destruction takes effect then); a hit kept longer must
// be checked against the scene again.

#include "engine/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;       // world units: the origin itself for a point query
  Vector2 normal;      // unit, facing the ray; zero for a point query
  float distance = 0;  // world units from the origin
  float fraction = 0;  // 0..1 of the cast distance

  explicit operator bool() const { return collider != nullptr; }
  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace engine
