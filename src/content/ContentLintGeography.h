#pragma once
// The content lint's rules for the drawn map against the facts it was drawn
// from: every city, peak and park lies in the state or territory it belongs
// to (a park's touch area reaches into no other one), every river runs
// through the states of its course, and every part of the territories made of
// pieces far apart is drawn where it is.

#include <string>
#include <vector>

#include "content/PlaceKinds.h"
#include "engine/Math.h"

struct LintProblem;

// One part of a territory in pieces, with the map position of its true centre.
struct LintTerritoryPart {
  std::string territory;
  std::string part;
  engine::Vector2 centre;
};

struct LintRegion {
  std::string name;
  std::vector<std::vector<engine::Vector2>> polygons;  // simple rings, world units
};

// A city, a peak or a park: where the map puts it and where it belongs.
struct LintPlace {
  std::string name;
  std::string state;
  engine::Vector2 position;
  std::vector<engine::Vector2> area;  // a park's touch area; empty for a marker
  bool enlarged = false;              // a park drawn larger than its true area
};

struct LintRiver {
  std::string name;
  std::vector<std::string> states;  // the states and territories its course crosses
  std::vector<engine::Vector2> course;
};

struct LintGeography {
  std::vector<LintRegion> regions;
  std::vector<LintPlace> places;
  std::vector<LintRiver> rivers;
  std::vector<LintTerritoryPart> territoryParts;
};

namespace content_geography {

// How far (world units, about 23 km) a river point may lie outside the states
// of its course: the outlines are simplified, and rivers run along borders.
inline constexpr float kRiverTolerance = PlaceKinds::Of(QuestionLabel::RIVER_NAMES).lint.outsideStateTolerance;
// How far (about 11 km) a city or peak may lie outside its state: summits on
// a border, and the simplified outlines.
inline constexpr float kPlaceTolerance = PlaceKinds::Of(QuestionLabel::CITY_NAMES).lint.outsideStateTolerance;
static_assert(kPlaceTolerance == PlaceKinds::Of(QuestionLabel::MOUNTAIN_NAMES).lint.outsideStateTolerance,
              "cities and peaks are held to one tolerance");
// A park's centre lies inside its state, without slack.
inline constexpr float kParkTolerance = PlaceKinds::Of(QuestionLabel::NATIONAL_PARKS).lint.outsideStateTolerance;

// The parts each territory in pieces must have on the map.
const std::vector<LintTerritoryPart>& RequiredParts();

bool InsideRing(engine::Vector2 point, const std::vector<engine::Vector2>& ring);

void Check(const LintGeography& geography, std::vector<LintProblem>& problems);

}  // namespace content_geography
