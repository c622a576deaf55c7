#include "content/ContentLintGeography.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "content/ContentLint.h"

namespace content_geography {

namespace {

constexpr char kWhere[] = "map/places.json";

float DistanceToSegment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float lengthSquared = dx * dx + dy * dy;
  float t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

float DistanceToRegion(engine::Vector2 point, const LintRegion& region) {
  float best = std::numeric_limits<float>::infinity();
  for (const auto& ring : region.polygons) {
    if (InsideRing(point, ring)) return 0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
      best = std::min(best, DistanceToSegment(point, ring[j], ring[i]));
  }
  return best;
}

bool InsideRegion(engine::Vector2 point, const LintRegion& region) {
  return std::any_of(region.polygons.begin(), region.polygons.end(),
                     [&](const auto& ring) { return InsideRing(point, ring); });
}

std::string Where(const std::string& kind, const std::string& name) { return std::string(kWhere) + ": " + kind + " \"" + name + "\""; }

}  // namespace

const std::vector<LintTerritoryPart>& RequiredParts() {
  static const std::vector<LintTerritoryPart> parts = {
      {"Dadra and Nagar Haveli and Daman and Diu", "Dadra and Nagar Haveli", {}},
      {"Dadra and Nagar Haveli and Daman and Diu", "Daman", {}},
      {"Dadra and Nagar Haveli and Daman and Diu", "Diu", {}},
      {"Puducherry", "Puducherry", {}},
      {"Puducherry", "Karaikal", {}},
      {"Puducherry", "Yanam", {}},
      {"Puducherry", "Mahe", {}},
  };
  return parts;
}

bool InsideRing(engine::Vector2 point, const std::vector<engine::Vector2>& ring) {
  bool inside = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const engine::Vector2 a = ring[i];
    const engine::Vector2 b = ring[j];
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

void Check(const LintGeography& geography, std::vector<LintProblem>& problems) {
  std::map<std::string, const LintRegion*> regions;
  for (const LintRegion& region : geography.regions) regions.emplace(region.name, &region);
  const auto add = [&](std::string where, std::string message) {
    problems.push_back({std::move(where), std::move(message)});
  };
  const auto regionNamed = [&](const std::string& where, const std::string& name) -> const LintRegion* {
    const auto found = regions.find(name);
    if (found == regions.end()) {
      add(where, "belongs to \"" + name + "\", which is not a region of the map");
      return nullptr;
    }
    return found->second;
  };
  const auto otherRegionAt = [&](engine::Vector2 point, const std::string& own) -> const LintRegion* {
    for (const LintRegion& region : geography.regions)
      if (region.name != own && InsideRegion(point, region)) return &region;
    return nullptr;
  };

  for (const LintPlace& place : geography.places) {
    const std::string kind = place.area.empty() ? "place" : "park";
    const std::string where = Where(kind, place.name);
    const LintRegion* state = regionNamed(where, place.state);
    if (!state) continue;
    const float outside = DistanceToRegion(place.position, *state);
    if (outside > (place.area.empty() ? kPlaceTolerance : 0.0f)) {
      const LintRegion* other = otherRegionAt(place.position, place.state);
      add(where, "lies " + std::to_string(outside) + " units outside " + place.state +
                     (other ? " (in " + other->name + ")" : " (in the sea)"));
    }
    // A small park's touch area is drawn larger than the park, but never into
    // a neighbour: there a touch must answer the neighbour.
    if (place.enlarged)
      for (const engine::Vector2& corner : place.area)
        if (const LintRegion* other = otherRegionAt(corner, place.state)) {
          add(where, "its enlarged touch area reaches into " + other->name);
          break;
        }
  }

  for (const LintRiver& river : geography.rivers) {
    const std::string where = Where("river", river.name);
    std::vector<const LintRegion*> states;
    for (const std::string& name : river.states)
      if (const LintRegion* state = regionNamed(where, name)) states.push_back(state);
    if (states.empty()) {
      add(where, "names no state of its course");
      continue;
    }
    for (size_t i = 0; i < river.course.size(); ++i) {
      float nearest = std::numeric_limits<float>::infinity();
      for (const LintRegion* state : states) nearest = std::min(nearest, DistanceToRegion(river.course[i], *state));
      if (nearest > kRiverTolerance)
        add(where, "course point " + std::to_string(i) + " is " + std::to_string(nearest) +
                       " units from the states of its course");
    }
    for (const LintRegion* state : states)
      if (std::none_of(river.course.begin(), river.course.end(),
                       [&](engine::Vector2 p) { return InsideRegion(p, *state); }))
        add(where, "its course never enters " + state->name);
  }

  for (const LintTerritoryPart& required : RequiredParts()) {
    const auto listed = std::find_if(geography.territoryParts.begin(), geography.territoryParts.end(),
                                     [&](const LintTerritoryPart& p) {
                                       return p.territory == required.territory && p.part == required.part;
                                     });
    if (listed == geography.territoryParts.end())
      add(kWhere, required.territory + ": the part " + required.part + " is not listed");
  }
  std::map<std::pair<std::string, size_t>, std::string> partOfPolygon;  // (territory, polygon) -> part
  for (const LintTerritoryPart& part : geography.territoryParts) {
    const std::string where = Where("part", part.part);
    const LintRegion* territory = regionNamed(where, part.territory);
    if (!territory) continue;
    size_t polygon = 0;
    while (polygon < territory->polygons.size() && !InsideRing(part.centre, territory->polygons[polygon])) ++polygon;
    if (polygon == territory->polygons.size()) {
      add(where, "is not drawn: no polygon of " + part.territory + " holds its centre");
      continue;
    }
    if (const LintRegion* other = otherRegionAt(part.centre, part.territory))
      add(where, "is covered by " + other->name + ", so a touch there would not answer " + part.territory);
    const auto [slot, fresh] = partOfPolygon.emplace(std::make_pair(part.territory, polygon), part.part);
    if (!fresh) add(where, "is drawn as one piece with " + slot->second);
  }
}

}  // namespace content_geography
