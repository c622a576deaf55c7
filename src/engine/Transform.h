#pragma once
// Position, scale and rotation of a scene object relative to its parent.
// World values are computed through the chain of parents on demand, so a
// moved parent carries its children. The one piece of bookkeeping: a
// transform knows how many colliders of the point query's index sit on its
// object and below it, and when such a transform changes it tells the index
// which of them moved (PointQueryIndex); all others change for free.

#include "engine/Math.h"

namespace engine {

class GameObject;

// A 2D affine map with a z offset carried along: enough for an
// orthographic 2D game whose rotations are about the z axis only.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1;  // linear part: x' = a x + c y, y' = b x + d y
  float tx = 0, ty = 0, tz = 0;

  Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D Then(const Affine2D& outer) const;  // outer ∘ this
  Affine2D Inverse() const;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : mOwner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return mOwner; }
  Transform* parent() const;

  Vector3 localPosition() const { return mLocalPosition; }
  void SetLocalPosition(Vector3 p) {
    mLocalPosition = p;
    Changed();
  }
  Vector3 localScale() const { return mLocalScale; }
  void SetLocalScale(Vector3 s) {
    mLocalScale = s;
    Changed();
  }
  // Rotation about the z axis, degrees, counter-clockwise.
  float localRotation() const { return mLocalRotationDegrees; }
  void SetLocalRotation(float degrees) {
    mLocalRotationDegrees = degrees;
    Changed();
  }

  Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  float rotation() const;
  Vector3 lossyScale() const;

  Affine2D LocalToParent() const;
  Affine2D LocalToWorld() const;
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().Inverse().Apply(world); }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

 private:
  friend class GameObject;  // carries the count over a change of parent
  friend class PointQueryIndex;

  void Changed() {
    if (mIndexedCollidersBelow > 0) TellIndexedCollidersMoved();
  }
  void TellIndexedCollidersMoved();

  GameObject& mOwner;
  Vector3 mLocalPosition{};
  Vector3 mLocalScale{1, 1, 1};
  float mLocalRotationDegrees = 0;
  // Indexed colliders on this object and its descendants (PointQueryIndex).
  int mIndexedCollidersBelow = 0;
};

}  // namespace engine
