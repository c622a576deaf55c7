/*
 * Turns local position, rotation and scale into world values and back by walking up the parents at
 * each call; no world value is cached. LocalToParent builds one step, LocalToWorld joins the steps
 * with Then, and SetPosition goes the other way through Inverse. A change to a local value has to
 * end in Changed, or the point query index does not hear of the move.
 */
#include "engine/Transform.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/PointQueryIndex.h"

namespace engine {

// Works out o(this(p)), so this map applies first. Scaling by 2 and then moving by 3 gives a = 2,
// tx = 3; the other order gives tx = 6.
Affine2D Affine2D::Then(const Affine2D& o) const {
  Affine2D r;
  r.a = o.a * a + o.c * b;
  r.b = o.b * a + o.d * b;
  r.c = o.a * c + o.c * d;
  r.d = o.b * c + o.d * d;
  r.tx = o.a * tx + o.c * ty + o.tx;
  r.ty = o.b * tx + o.d * ty + o.ty;
  r.tz = tz + o.tz;
  return r;
}

Affine2D Affine2D::Inverse() const {
  const float det = a * d - b * c;
  Affine2D r;
  if (std::fabs(det) < 1e-12f) {
    // A zero scale collapses everything to a point: there is no inverse, so
    // map everything far away rather than onto the object.
    r.a = r.d = 0;
    r.tx = r.ty = 1e30f;
    return r;
  }
  const float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // The offset has to go through the inverted linear part: scale 2 with tx = 6 gives a = 0.5 and
  // tx = -3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

Transform* Transform::parent() const {
  GameObject* p = mOwner.parent();
  return p ? &p->transform() : nullptr;
}

Affine2D Transform::LocalToParent() const {
  const float rad = mLocalRotationDegrees * kDegToRad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  Affine2D m;
  m.a = cs * mLocalScale.x;
  m.b = sn * mLocalScale.x;
  m.c = -sn * mLocalScale.y;
  m.d = cs * mLocalScale.y;
  m.tx = mLocalPosition.x;
  m.ty = mLocalPosition.y;
  m.tz = mLocalPosition.z;
  return m;
}

Affine2D Transform::LocalToWorld() const {
  Affine2D m = LocalToParent();
  for (const Transform* p = parent(); p; p = p->parent()) m = m.Then(p->LocalToParent());
  return m;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->LocalToWorld().Apply(mLocalPosition) : mLocalPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  // Only the parent's map counts here: an object's own rotation and scale do not move its own
  // origin.
  mLocalPosition = p ? p->LocalToWorld().Inverse().Apply(world) : world;
  Changed();
}

void Transform::TellIndexedCollidersMoved() { PointQueryIndex::SubtreeMoved(mOwner); }

// Angles add up without wrapping: 270 under a parent at 180 reads 450.
float Transform::rotation() const {
  float r = mLocalRotationDegrees;
  for (const Transform* p = parent(); p; p = p->parent()) r += p->mLocalRotationDegrees;
  return r;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = mLocalScale;
  for (const Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->mLocalScale);
  return s;
}

}  // namespace engine
