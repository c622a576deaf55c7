/*
 * Answers point queries and ray casts through one path: AllHits gathers the accepted colliders and
 * sorts them, and the public queries copy out or pick from that list. A direction of zero makes it
 * a point query, which asks the index for candidates; otherwise every live collider is cast
 * against. Hits are ordered by fraction along the ray, then by what lies on top.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointQueryIndex.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/LiveComponents.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Topmost first: see the header.
struct StackingKey {
  // Chooses which of the two orders below is filled in and compared.
  bool drawn = false;
  DrawOrder draw;    // of the collider's renderer, when drawn
  SceneOrder scene;  // of the collider, when not drawn

  static StackingKey Of(const Collider2D& collider) {
    StackingKey key;
    const Renderer* renderer = collider.gameObject().GetComponent<Renderer>();
    if (renderer && renderer->isActiveAndEnabled()) {
      key.drawn = true;
      key.draw = DrawOrder::Of(*renderer);
    } else {
      key.scene = SceneOrder::Of(collider);
    }
    return key;
  }
  bool IsAbove(const StackingKey& other) const {
    // A drawn collider lies above one without an enabled renderer, whatever their scene order.
    if (drawn != other.drawn) return drawn;
    // The later drawn is on top, but among undrawn colliders the earlier in the scene comes first.
    return drawn ? draw > other.draw : scene < other.scene;
  }
};

void SortHits(std::vector<RaycastHit2D>& hits) {
  if (hits.size() < 2) return;
  // Keys are made once per hit, as the sort compares each hit several times and a key takes a
  // component lookup.
  std::vector<std::pair<RaycastHit2D, StackingKey>> keyed;
  keyed.reserve(hits.size());
  for (const RaycastHit2D& hit : hits) keyed.emplace_back(hit, StackingKey::Of(*hit.collider));
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    // Point hits all have fraction 0, so for them stacking alone decides.
    if (a.first.fraction != b.first.fraction) return a.first.fraction < b.first.fraction;
    return a.second.IsAbove(b.second);
  });
  for (size_t i = 0; i < hits.size(); ++i) hits[i] = keyed[i].first;
}

}  // namespace

std::vector<RaycastHit2D> Physics2D::AllHits(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                                             float distance) {
  std::vector<RaycastHit2D> hits;
  if (!Engine::HasCurrent()) return hits;
  const bool pointQuery = direction.SqrMagnitude() == 0;
  // NaN and negative distances become 0, and an infinite one is cut to kLongestCast, which keeps
  // the end point computable.
  const float length = std::min(std::isnan(distance) ? 0.0f : std::max(distance, 0.0f), kLongestCast);
  // The direction is normalised, so its own length does not affect the reach.
  const Vector2 end = origin + direction.Normalized() * length;
  if (pointQuery) {
    // The index hands over the few colliders whose box holds the point, in
    // the order of the scan below.
    std::vector<Collider2D*> candidates;
    PointQueryIndex::Of(Engine::Current()).Candidates(origin, candidates);
    for (Collider2D* collider : candidates)
      if (filter.Accepts(*collider) && collider->OverlapPoint(origin)) hits.push_back({collider, origin, {}, 0, 0});
    SortHits(hits);
    return hits;
  }
  for (Collider2D* collider : LiveComponents<Collider2D>::Current().items()) {
    if (!filter.Accepts(*collider)) continue;
    SegmentHit segmentHit;
    // The fraction gives both point and distance: 0.25 of a cast 8 long is a hit at distance 2.
    if (collider->CastSegment(origin, end, segmentHit))
      hits.push_back({collider, origin + (end - origin) * segmentHit.fraction, segmentHit.normal,
                      segmentHit.fraction * length, segmentHit.fraction});
  }
  SortHits(hits);
  return hits;
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::span<RaycastHit2D> results, float distance) {
  const std::vector<RaycastHit2D> hits = AllHits(origin, direction, filter, distance);
  const size_t count = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), count, results.begin());
  // Clears the unused slots so that no hits of an earlier query linger in a reused buffer.
  std::fill(results.begin() + static_cast<std::ptrdiff_t>(count), results.end(), RaycastHit2D{});
  return static_cast<int>(count);
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter, RaycastHit2D* results,
                       int maxResults, float distance) {
  if (!results || maxResults <= 0) return 0;
  return Raycast(origin, direction, filter, std::span<RaycastHit2D>(results, static_cast<size_t>(maxResults)),
                 distance);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter, float distance) {
  RaycastHit2D first;
  // With room for one result this keeps the first in order; without a hit it is a default
  // RaycastHit2D.
  Raycast(origin, direction, filter, std::span<RaycastHit2D>(&first, 1), distance);
  return first;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, const ContactFilter2D& filter) {
  // The empty direction selects the point query, so the front hit is the topmost collider.
  const std::vector<RaycastHit2D> hits = AllHits(point, {}, filter, 0);
  return hits.empty() ? nullptr : hits.front().collider;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, const ContactFilter2D& filter) {
  std::vector<Collider2D*> colliders;
  for (const RaycastHit2D& hit : AllHits(point, {}, filter, 0)) colliders.push_back(hit.collider);
  return colliders;
}

}  // namespace engine
