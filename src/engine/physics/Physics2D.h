#pragma once
// Queries against the live 2D colliders of the current engine.
//
// Raycast with a zero direction is the game's point query: every collider
// that holds the origin and passes the filter. With a direction it is a
// real cast of the segment origin → origin + direction·distance: colliders
// the segment enters, nearest first (a collider holding the origin is hit
// at distance 0).
//
// Order among hits at the same distance (all of them, for a point query):
// the one drawn on top first, i.e. the reverse of the draw order of the
// collider's own renderer (sorting layer index, then order, then scene
// order; a later object in the scene is drawn over an earlier one). Hits on
// objects without an enabled renderer follow, in scene order. The buffer is
// filled with the first maxResults of that order; the rest of the buffer is
// cleared.

#include <limits>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  static constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();
  // An unlimited cast stops this far, world units (the map is 44 tall).
  static constexpr float kLongestCast = 100000.0f;

  static int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results,
                     float distance = kUnlimitedDistance);
  static int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter, RaycastHit2D* results,
                     int maxResults, float distance = kUnlimitedDistance);
  // The first hit of the same order, or an empty hit.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                              const ContactFilter2D& filter = ContactFilter2D::NoFilter(),
                              float distance = kUnlimitedDistance);

  // The topmost collider under the point, or nullptr.
  static Collider2D* OverlapPoint(Vector2 point, const ContactFilter2D& filter = ContactFilter2D::NoFilter());
  // Every collider under the point, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                  const ContactFilter2D& filter = ContactFilter2D::NoFilter());

 private:
  static std::vector<RaycastHit2D> AllHits(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                                           float distance);
};

}  // namespace engine
