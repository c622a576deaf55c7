/*
 * Tests the drawn map against where its places, rivers and territory parts belong, and appends one
 * problem per mismatch to the caller's list. Check first wraps the regions in shapes with boxed
 * rings, then runs three passes over them: places, rivers, territory parts. The passes share the
 * shapes and a lookup by region name; an unknown name is reported once per mention and yields no
 * shape to measure. Containment is exact, while distances may stop early within a tolerance.
 */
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

// From p to the nearest point of the segment a-b, as x and y offsets (the
// distance is their hypot, taken once for the nearest segment of a ring).
engine::Vector2 OffsetToSegment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float lengthSquared = dx * dx + dy * dy;
  // Position of the nearest point along a-b, 0 at a and 1 at b. Two equal points would divide by
  // zero, so t stays 0 and the offset is taken from a.
  float t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
  // Keeps the nearest point on the segment rather than on its endless line: for p (3,4), a (0,0),
  // b (2,0), t is 6/4 = 1.5, becomes 1, and the offset is (1,4).
  t = std::clamp(t, 0.0f, 1.0f);
  return {p.x - (a.x + t * dx), p.y - (a.y + t * dy)};
}

// A region with the box of each of its rings: a ring whose box is farther
// than the best distance so far, or does not hold the point, is skipped.
struct Ring {
  const std::vector<engine::Vector2>* points = nullptr;
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  bool BoxHolds(engine::Vector2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  // Each axis adds 0 while p is within the box's span, so the result is never more than the
  // distance to an edge of the ring. For a box from (0,0) to (2,2) and p (5,6) it is hypot(3,4) =
  // 5.
  float BoxDistance(engine::Vector2 p) const {
    return std::hypot(std::max({xMin - p.x, 0.0f, p.x - xMax}), std::max({yMin - p.y, 0.0f, p.y - yMax}));
  }
};

// Holds pointers into the LintRegion, whose polygons must outlive the shape and stay unchanged.
struct Shape {
  const LintRegion* region = nullptr;
  std::vector<Ring> rings;

  explicit Shape(const LintRegion& r) : region(&r) {
    for (const auto& ring : r.polygons) {
      Ring boxed{&ring};
      // The box starts at the ring's first point; starting from the default zeros would stretch it
      // to the origin. An empty ring has no front and keeps the zeros.
      if (!ring.empty()) {
        boxed.xMin = boxed.xMax = ring.front().x;
        boxed.yMin = boxed.yMax = ring.front().y;
      }
      for (const engine::Vector2& p : ring) {
        boxed.xMin = std::min(boxed.xMin, p.x), boxed.xMax = std::max(boxed.xMax, p.x);
        boxed.yMin = std::min(boxed.yMin, p.y), boxed.yMax = std::max(boxed.yMax, p.y);
      }
      rings.push_back(boxed);
    }
  }
};

// How far the point lies outside the region (0 inside). The rules only ask
// whether that exceeds a tolerance, and say by how much when it does: so the
// search stops at the first edge within `tolerance` (and returns a distance
// within it, not always the least).
float DistanceToRegion(engine::Vector2 point, const Shape& shape, float tolerance) {
  // Must come before the edge search, which would give a point deep inside a positive distance to
  // the outline.
  for (const Ring& ring : shape.rings)
    if (ring.BoxHolds(point) && InsideRing(point, *ring.points)) return 0;
  const float toleranceSquared = tolerance * tolerance;
  float best = std::numeric_limits<float>::infinity();
  for (const Ring& ring : shape.rings) {
    // An empty ring has no edge to set `nearest`, so its length must not reach `best`. A region
    // without points therefore stays at infinity.
    if (ring.points->empty() || ring.BoxDistance(point) > best) continue;
    const auto& points = *ring.points;
    float nearestSquared = std::numeric_limits<float>::infinity();
    engine::Vector2 nearest;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const engine::Vector2 offset = OffsetToSegment(point, points[j], points[i]);
      const float squared = offset.x * offset.x + offset.y * offset.y;
      // Compares squares, so the root is taken only for a distance that is returned. With a
      // tolerance of 0 only a point on the edge ends the search here.
      if (squared <= toleranceSquared) return std::hypot(offset.x, offset.y);
      if (squared < nearestSquared) nearestSquared = squared, nearest = offset;
    }
    best = std::min(best, std::hypot(nearest.x, nearest.y));
  }
  return best;
}

// The rings count as separate pieces: being in one is enough, and a ring within another cuts no
// hole.
bool InsideRegion(engine::Vector2 point, const Shape& shape) {
  return std::any_of(shape.rings.begin(), shape.rings.end(),
                     [&](const Ring& ring) { return ring.BoxHolds(point) && InsideRing(point, *ring.points); });
}

std::string Where(const std::string& kind, const std::string& name) { return std::string(kWhere) + ": " + kind + " \"" + name + "\""; }

}  // namespace

const std::vector<LintTerritoryPart>& RequiredParts() {
  // The centres stay empty because Check compares only territory and part; the positions come from
  // the geography's own list.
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

// Counts the edges crossed by a ray from the point towards larger x; an odd count means inside.
// For the square (0,0) to (2,2) and the point (1,1), only the edge at x = 2 is crossed. An empty
// ring holds nothing.
bool InsideRing(engine::Vector2 point, const std::vector<engine::Vector2>& ring) {
  bool inside = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const engine::Vector2 a = ring[i];
    const engine::Vector2 b = ring[j];
    // The strict test on one end and not the other counts a corner shared by two edges once, and
    // drops level edges before the division by b.y - a.y.
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

void Check(const LintGeography& geography, std::vector<LintProblem>& problems) {
  std::vector<Shape> shapes;
  shapes.reserve(geography.regions.size());
  for (const LintRegion& region : geography.regions) shapes.emplace_back(region);
  // Filled only once `shapes` is complete, since it points into that vector. Of two regions with
  // one name, the first is kept.
  std::map<std::string, const Shape*> regions;
  for (const Shape& shape : shapes) regions.emplace(shape.region->name, &shape);
  const auto add = [&](std::string where, std::string message) {
    problems.push_back({std::move(where), std::move(message)});
  };
  const auto regionNamed = [&](const std::string& where, const std::string& name) -> const Shape* {
    const auto found = regions.find(name);
    if (found == regions.end()) {
      add(where, "belongs to \"" + name + "\", which is not a region of the map");
      return nullptr;
    }
    return found->second;
  };
  // The first region in map order, other than `own`, that holds the point; null if there is none,
  // which the place pass words as the sea.
  const auto otherRegionAt = [&](engine::Vector2 point, const std::string& own) -> const LintRegion* {
    for (const Shape& shape : shapes)
      if (shape.region->name != own && InsideRegion(point, shape)) return shape.region;
    return nullptr;
  };

  for (const LintPlace& place : geography.places) {
    const std::string kind = place.area.empty() ? "place" : "park";
    const std::string where = Where(kind, place.name);
    const Shape* state = regionNamed(where, place.state);
    if (!state) continue;
    const float tolerance = place.area.empty() ? kPlaceTolerance : kParkTolerance;
    // Exact only when it exceeds the tolerance, which is the only case where the number is
    // printed.
    const float outside = DistanceToRegion(place.position, *state, tolerance);
    if (outside > tolerance) {
      const LintRegion* other = otherRegionAt(place.position, place.state);
      add(where, "lies " + std::to_string(outside) + " units outside " + place.state +
                     (other ? " (in " + other->name + ")" : " (in the sea)"));
    }
    // A small park's touch area is drawn larger than the park, but never into
    // a neighbour: there a touch must answer the neighbour.
    if (place.enlarged)
      for (const engine::Vector2& corner : place.area)
        if (const LintRegion* other = otherRegionAt(corner, place.state)) {
          // One report per park is enough, so the remaining corners are not tried.
          add(where, "its enlarged touch area reaches into " + other->name);
          break;
        }
  }

  for (const LintRiver& river : geography.rivers) {
    const std::string where = Where("river", river.name);
    std::vector<const Shape*> states;
    for (const std::string& name : river.states)
      if (const Shape* state = regionNamed(where, name)) states.push_back(state);
    // Without a known state every course point would be infinitely far away, so the river gets
    // this one problem instead of one per point.
    if (states.empty()) {
      add(where, "names no state of its course");
      continue;
    }
    for (size_t i = 0; i < river.course.size(); ++i) {
      float nearest = std::numeric_limits<float>::infinity();
      for (const Shape* state : states) {
        // A point needs to be near only one of the states, so the search ends at the first within
        // tolerance.
        nearest = std::min(nearest, DistanceToRegion(river.course[i], *state, kRiverTolerance));
        if (nearest <= kRiverTolerance) break;
      }
      if (nearest > kRiverTolerance)
        add(where, "course point " + std::to_string(i) + " is " + std::to_string(nearest) +
                       " units from the states of its course");
    }
    // The reverse rule: each named state must hold at least one course point, here without
    // tolerance, so a river that only runs close by does not count.
    for (const Shape* state : states)
      if (std::none_of(river.course.begin(), river.course.end(),
                       [&](engine::Vector2 p) { return InsideRegion(p, *state); }))
        add(where, "its course never enters " + state->region->name);
  }

  for (const LintTerritoryPart& required : RequiredParts()) {
    const auto listed = std::find_if(geography.territoryParts.begin(), geography.territoryParts.end(),
                                     [&](const LintTerritoryPart& p) {
                                       return p.territory == required.territory && p.part == required.part;
                                     });
    if (listed == geography.territoryParts.end())
      add(kWhere, required.territory + ": the part " + required.part + " is not listed");
  }
  // Remembers which part claimed each polygon, to find pieces that were merged in the drawing.
  std::map<std::pair<std::string, size_t>, std::string> partOfPolygon;  // (territory, polygon) -> part
  for (const LintTerritoryPart& part : geography.territoryParts) {
    const std::string where = Where("part", part.part);
    const Shape* shape = regionNamed(where, part.territory);
    if (!shape) continue;
    const LintRegion* territory = shape->region;
    // Index of the first polygon holding the centre; the polygon count means none does.
    size_t polygon = 0;
    while (polygon < territory->polygons.size() && !InsideRing(part.centre, territory->polygons[polygon])) ++polygon;
    if (polygon == territory->polygons.size()) {
      add(where, "is not drawn: no polygon of " + part.territory + " holds its centre");
      continue;
    }
    if (const LintRegion* other = otherRegionAt(part.centre, part.territory))
      add(where, "is covered by " + other->name + ", so a touch there would not answer " + part.territory);
    // If the centres of Daman and Diu fall in the same polygon, the second emplace fails and
    // `slot` still names the first, which the message quotes.
    const auto [slot, fresh] = partOfPolygon.emplace(std::make_pair(part.territory, polygon), part.part);
    if (!fresh) add(where, "is drawn as one piece with " + slot->second);
  }
}

}  // namespace content_geography
