/*
 * Chooses one place for a point on the map from the shapes hit there and the touch halos around
 * small places. The four overloads all end in the first, which goes through the hits and, if no
 * small place was hit directly, through every TouchHalo in the world. The overloads without hits
 * run the point query first; those with a label turn it into a test through SelectableFor.
 */
#include "quiz/PlacePicker.h"

#include <array>

#include "content/PlaceKinds.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/Physics2D.h"
#include "quiz/TouchHalo.h"

namespace quiz {

engine::RaycastHit2D PlaceUnderFinger(engine::Vector2 worldPoint, std::span<const engine::RaycastHit2D> hits,
                                      const std::function<bool(const engine::GameObject&)>& selectable) {
  engine::RaycastHit2D topmost;
  for (const engine::RaycastHit2D& hit : hits) {
    if (!hit.collider || !selectable(hit.collider->gameObject())) continue;
    // A small place's own shape wins outright: the finger is plainly on it.
    if (hit.collider->gameObject().GetComponent<TouchHalo>()) return hit;
    // Only remembered: a small place further down the hits, or a halo that reaches the point,
    // still wins over it.
    if (!topmost) topmost = hit;
  }
  const TouchHalo* nearest = nullptr;
  float nearestDistance = 0;
  for (const TouchHalo* halo : engine::Engine::Current().world().FindObjectsOfType<TouchHalo>()) {
    if (!halo->isActiveAndEnabled() || !selectable(halo->gameObject())) continue;
    if (!halo->Reaches(worldPoint)) continue;
    // Of several halos, the place whose middle is nearest: neighbours then
    // share the ground between them evenly, whatever their sizes.
    const auto* shape = halo->gameObject().GetComponent<engine::Collider2D>();
    // The hit built below needs a collider, so a halo without one is passed over.
    if (!shape) continue;
    const float distance = engine::Vector2::Distance(worldPoint, shape->bounds().center());
    // Only a strictly nearer middle replaces the choice: with distances 3, 2 and 2 the second halo
    // is kept.
    if (nearest && distance >= nearestDistance) continue;
    nearest = halo;
    nearestDistance = distance;
  }
  if (!nearest) return topmost;
  // The finger may lie outside the place's own shape, so the query may have no hit for it and one
  // is built here.
  engine::RaycastHit2D hit;
  hit.collider = nearest->gameObject().GetComponent<engine::Collider2D>();
  hit.point = worldPoint;
  hit.distance = 0;
  return hit;
}

engine::RaycastHit2D PlaceUnderFinger(engine::Vector2 worldPoint,
                                      const std::function<bool(const engine::GameObject&)>& selectable) {
  std::array<engine::RaycastHit2D, 10> hits{};
  const int count = engine::Physics2D::Raycast(worldPoint, engine::Vector2{}, engine::ContactFilter2D::NoFilter(),
                                               std::span<engine::RaycastHit2D>(hits));
  // A negative count would turn into a huge span size, so it is taken as no hits.
  return PlaceUnderFinger(worldPoint, std::span<const engine::RaycastHit2D>(hits.data(), count > 0 ? count : 0),
                          selectable);
}

namespace {

std::function<bool(const engine::GameObject&)> SelectableFor(QuestionLabel label) {
  return [label](const engine::GameObject& place) { return PlaceKinds::IsSelectable(place.tag(), label); };
}

}  // namespace

engine::RaycastHit2D PlaceUnderFinger(engine::Vector2 worldPoint, std::span<const engine::RaycastHit2D> hits,
                                      QuestionLabel label) {
  return PlaceUnderFinger(worldPoint, hits, SelectableFor(label));
}

engine::RaycastHit2D PlaceUnderFinger(engine::Vector2 worldPoint, QuestionLabel label) {
  return PlaceUnderFinger(worldPoint, SelectableFor(label));
}

}  // namespace quiz
