/*
 * Runs the geography check over a tiny hand-made map and then over the shipped one. The fixture
 * builds a map without problems; each case bends one detail of a fresh copy, and the check appends
 * what it finds to a list of problems. A case passes when one problem has both the expected place
 * and the expected words, or when a harmless change leaves the list empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "content/ContentLint.h"
#include "content/ContentLintGeography.h"

namespace {

// The corners run around the outline, starting at (x, y), and the first is not repeated at the
// end. Square(9, 4, 2) therefore covers 9 to 11 across and 4 to 6 up.
std::vector<engine::Vector2> Square(float x, float y, float side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

// Two states side by side, A (0..10) and B (10..20), and the two
// territories in pieces drawn as small islands east of them, one island a
// part; a city in A, a park in B and a river from A into B.
struct GeographyFixture {
  LintGeography geography;

  GeographyFixture() {
    geography.regions = {{"A", {Square(0, 0, 10)}}, {"B", {Square(10, 0, 10)}}};
    LintRegion dnhdd{"Dadra and Nagar Haveli and Daman and Diu", {}};
    LintRegion puducherry{"Puducherry", {}};
    // The islands start 10 units beyond B's edge at 20. Each is 1 wide and the step is 2, which
    // leaves a gap of 1, so no two parts merge into one piece.
    float x = 30;
    // The list comes from the check itself, so a newly required part gets its island without a
    // change here.
    for (const LintTerritoryPart& part : content_geography::RequiredParts()) {
      LintRegion& territory = part.territory == puducherry.name ? puducherry : dnhdd;
      territory.polygons.push_back(Square(x, 0, 1));
      // The centre lies in the middle of the part's own island: the first covers 30 to 31 and has
      // its centre at (30.5, 0.5).
      geography.territoryParts.push_back({part.territory, part.part, {x + 0.5f, 0.5f}});
      x += 2;
    }
    // The regions are copied into the map, so this has to wait until the loop has given them their
    // polygons.
    geography.regions.push_back(dnhdd);
    geography.regions.push_back(puducherry);
    // The last value of the park marks its area as enlarged, which is what makes crossing a border
    // a problem.
    geography.places = {{"City", "A", {5, 5}, {}},
                        {"Park", "B", {15, 5}, {{14, 4}, {16, 4}, {16, 6}, {14, 6}}, true}};
    // Two course points lie in each state.
    geography.rivers = {{"River", {"A", "B"}, {{2, 5}, {8, 5}, {12, 5}, {18, 5}}}};
  }

  // The name must be one the constructor has placed, because the search result is dereferenced
  // directly. The reference lets a case edit the map in place.
  LintPlace& Place(const std::string& name) {
    return *std::find_if(geography.places.begin(), geography.places.end(),
                         [&](const LintPlace& p) { return p.name == name; });
  }
  LintTerritoryPart& Part(const std::string& name) {
    return *std::find_if(geography.territoryParts.begin(), geography.territoryParts.end(),
                         [&](const LintTerritoryPart& p) { return p.part == name; });
  }
  LintRegion& Region(const std::string& name) {
    return *std::find_if(geography.regions.begin(), geography.regions.end(),
                         [&](const LintRegion& r) { return r.name == name; });
  }
};

std::string Describe(const std::vector<LintProblem>& problems) {
  std::ostringstream out;
  for (const LintProblem& p : problems) out << "  " << p.where << ": " << p.message << '\n';
  return out.str();
}

TEST(ContentLintGeography, CatchesEachMisplacedPlace) {
  struct Case {
    const char* name;
    std::function<void(GeographyFixture&)> spoil;
    const char* where;  // "" for a case that must stay clean
    const char* message;
  };
  // The cases come in pairs around a tolerance. A city at 10.1 is 0.1 outside A and passes, one at
  // 12 does not; a river point at 20.2 passes, one 4 above B's upper edge does not. That tolerance
  // does not count as entering a state: a course ending at 9.9 still never enters B, which begins
  // at 10.
  const std::vector<Case> cases = {
      {"as drawn", [](GeographyFixture&) {}, "", ""},
      {"city in the neighbouring state", [](GeographyFixture& f) { f.Place("City").position = {12, 5}; },
       "place \"City\"", "outside A (in B)"},
      {"peak just over its state's border", [](GeographyFixture& f) { f.Place("City").position = {10.1f, 5}; }, "", ""},
      {"city in the sea", [](GeographyFixture& f) { f.Place("City").position = {5, 40}; }, "place \"City\"",
       "outside A (in the sea)"},
      {"city of a state the map lacks", [](GeographyFixture& f) { f.Place("City").state = "Atlantis"; },
       "place \"City\"", "not a region of the map"},
      {"a park's touch area reaching over the border",
       [](GeographyFixture& f) { f.Place("Park").area = Square(9, 4, 2); }, "park \"Park\"",
       "enlarged touch area reaches into A"},
      {"a park of its true size on the border",
       [](GeographyFixture& f) {
         // The same square is reported in the case before; here the cleared flag alone makes it
         // acceptable.
         f.Place("Park").area = Square(9, 4, 2);
         f.Place("Park").enlarged = false;
       },
       "", ""},
      {"a park's touch area reaching out to sea", [](GeographyFixture& f) { f.Place("Park").area = Square(19, 4, 2); },
       "", ""},
      {"river point far from its states", [](GeographyFixture& f) { f.geography.rivers[0].course[3] = {18, 14}; },
       "river \"River\"", "course point 3"},
      {"river point just over the border of its states",
       [](GeographyFixture& f) { f.geography.rivers[0].course[3] = {20.2f, 5}; }, "", ""},
      {"river skipping one of its states",
       [](GeographyFixture& f) { f.geography.rivers[0].course = {{2, 5}, {8, 5}, {9.9f, 5}}; }, "river \"River\"",
       "never enters B"},
      {"territory part not listed",
       [](GeographyFixture& f) {
         auto& parts = f.geography.territoryParts;
         // The island stays on the map; it is the listing that goes.
         parts.erase(std::remove_if(parts.begin(), parts.end(), [](const auto& p) { return p.part == "Mahe"; }),
                     parts.end());
       },
       "map/places.json", "the part Mahe is not listed"},
      {"territory part not drawn", [](GeographyFixture& f) { f.Part("Diu").centre = {50, 50}; }, "part \"Diu\"",
       "is not drawn"},
      {"territory part under a state",
       [](GeographyFixture& f) { f.Region("B").polygons.push_back(Square(f.Part("Daman").centre.x - 1, 0, 2)); },
       "part \"Daman\"", "is covered by B"},
      {"two parts drawn as one piece", [](GeographyFixture& f) { f.Part("Diu").centre = f.Part("Daman").centre; },
       "part \"Diu\"", "one piece with Daman"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own fixture, since the change is made in place and would carry over.
    GeographyFixture fixture;
    c.spoil(fixture);
    std::vector<LintProblem> problems;
    content_geography::Check(fixture.geography, problems);
    if (std::string(c.where).empty()) {
      EXPECT_TRUE(problems.empty()) << Describe(problems);
      continue;
    }
    // Both texts must be found in the same problem. Further problems are allowed, because one
    // change can break several rules.
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const LintProblem& p) {
      return p.where.find(c.where) != std::string::npos && p.message.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "expected " << c.where << ": ..." << c.message << "\ngot:\n" << Describe(problems);
  }
}

// The shipped map: Diu, Daman and Mahe drawn at their places, every place in
// its state, every river through its states.
TEST(ContentLintGeography, ShippedMapKeepsEveryPlaceInItsState) {
  const LintContent content = LintContent::LoadShippedSurroundings();
  // The geography is an optional that stays empty when the map file does not load, so this must
  // hold before it is dereferenced.
  ASSERT_TRUE(content.geography.has_value()) << "map/places.json did not load";
  std::vector<LintProblem> problems;
  content_geography::Check(*content.geography, problems);
  EXPECT_TRUE(problems.empty()) << Describe(problems);
  const auto& parts = content.geography->territoryParts;
  // An empty problem list says little about a part that was never loaded, so one is looked up by
  // name.
  EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const auto& p) { return p.part == "Mahe"; }));
}

}  // namespace
