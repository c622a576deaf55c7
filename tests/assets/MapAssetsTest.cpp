// Loads the packaged map and place catalogues the way the game does and
// checks what the game relies on: every puzzle state has its region and
// piece, shapes are drawable, names are unique, cities lie in India.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "content/MapData.h"
#include "engine/AtomicFile.h"
#include "engine/Resources.h"

using engine::Vector2;

namespace {

// These are exact lookup keys for both regions and pieces, so "Goa_base" has to stay spelled as in
// the map data. The piece count is compared with the length of this list, so a new piece needs a
// new name here.
const char* const kPuzzleNames[] = {
    "Andhra Pradesh", "Arunachal Pradesh", "Assam",       "Bihar",         "Chhattisgarh",  "Goa_base",
    "Gujarat",        "Haryana",           "Himachal Pradesh", "Jammu Kashmir", "Jharkhand", "Karnataka",
    "Kerala",         "Ladakh",            "Madhya Pradesh", "Maharashtra", "Manipur",      "Meghalaya",
    "Mizoram",        "Nagaland",          "Odisha",      "Punjab",        "Rajasthan",     "Sikkim",
    "Tamil Nadu",     "Telangana",         "Tripura",     "Uttar Pradesh", "Uttarakhand",   "West Bengal",
};

// Sums the cross products of neighbouring corners, with j trailing i so that the closing edge is
// included. The result is positive for counter-clockwise outlines: the square (0,0), (1,0), (1,1),
// (0,1) sums to 2 and gives 1. An empty list gives 0.
double SignedArea(const std::vector<Vector2>& p) {
  double area = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += double(p[j].x) * p[i].y - double(p[i].x) * p[j].y;
  return area / 2;
}

// Adds the signed areas of the triangles, three indices at a time. A triangle wound the wrong way
// subtracts, so it makes the total differ from the outline's area instead of hiding in it.
double TriangleArea(const MapPolygon& poly) {
  double area = 0;
  for (size_t t = 0; t + 2 < poly.triangles.size(); t += 3) {
    const Vector2 a = poly.points[poly.triangles[t]], b = poly.points[poly.triangles[t + 1]],
                  c = poly.points[poly.triangles[t + 2]];
    area += (double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// Two segments cross when each has the ends of the other on strictly opposite sides. Touching at
// an end or lying on one line gives an orientation of 0, which does not count as crossing.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  auto orient = [](Vector2 p, Vector2 q, Vector2 r) {
    const double v = double(q.x - p.x) * (r.y - p.y) - double(q.y - p.y) * (r.x - p.x);
    // Gives 1, -1 or 0 for a left turn, a right turn or points in line; the small margin treats
    // rounding noise as in line.
    return (v > 1e-12) - (v < -1e-12);
  };
  return orient(a, b, c) * orient(a, b, d) < 0 && orient(c, d, a) * orient(c, d, b) < 0;
}

// No edge crosses another edge that it does not share a corner with.
bool IsSimple(const std::vector<Vector2>& p) {
  const size_t n = p.size();
  // Edge i runs from corner i to the next. Starting j at i + 2 leaves out the neighbour that
  // shares a corner, and each pair is tested once.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      // The last edge ends at corner 0, where edge 0 begins, so these two are neighbours as well.
      // With four corners, the pairs tested are 0-2 and 1-3.
      if (i == 0 && j == n - 1) continue;
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  return true;
}

// Counts the edges that a ray running right from q crosses; an odd number means inside. For (0.5,
// 0.5) in the unit square only the right edge lies ahead, so the flag flips once. An edge counts
// when just one of its ends is above q, which skips level edges, so the division is never by zero,
// and counts a shared corner once.
bool Inside(const std::vector<Vector2>& poly, Vector2 q) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > q.y) != (poly[j].y > q.y) &&
        q.x < (poly[j].x - poly[i].x) * (q.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

nlohmann::json Catalogue(const char* name) {
  const auto text = engine::Resources::LoadText(name);
  // A missing catalogue becomes an empty array, so the size checks report it; malformed JSON
  // throws instead.
  if (!text) return nlohmann::json::array();
  return nlohmann::json::parse(*text);
}

// Loads the map once for the whole suite, since the tests only read it. If loading fails the
// optional is empty, so each test asserts has_value() before it calls Map().
class MapAssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { map = new std::optional<MapData>(MapData::Load()); }
  static void TearDownTestSuite() { delete map; }
  const MapData& Map() { return **map; }
  static std::optional<MapData>* map;
};
std::optional<MapData>* MapAssetsTest::map = nullptr;

}  // namespace

TEST_F(MapAssetsTest, TheMapLoads) {
  ASSERT_TRUE(map->has_value());
  EXPECT_GE(Map().regions.size(), 36u);
  EXPECT_NEAR(Map().background.height, 2 * 22.40063f, 1e-3);
  EXPECT_EQ(Map().minCameraSize, 5);
  ASSERT_EQ(Map().markerPools.size(), 2u);
  EXPECT_EQ(Map().markerPools[0].layer, "mCities");
  EXPECT_EQ(Map().markerPools[1].layer, "mMountains");
  for (const auto& pool : Map().markerPools) EXPECT_EQ(pool.markers.size(), 10u) << pool.layer;
}

TEST_F(MapAssetsTest, EveryPuzzleStateHasARegionAndAPieceThatFitsIt) {
  ASSERT_TRUE(map->has_value());
  for (const char* name : kPuzzleNames) {
    const MapRegion* region = Map().FindRegion(name);
    const MapPuzzlePiece* piece = Map().FindPiece(name);
    ASSERT_NE(region, nullptr) << name;
    ASSERT_NE(piece, nullptr) << name;
    EXPECT_TRUE(region->puzzlePiece) << name;
    // The pivots must be exactly equal, because the corner check below adds the piece's pivot to
    // get back to the region's coordinates.
    EXPECT_EQ(region->pivot, piece->pivot) << name;
    ASSERT_EQ(region->polygons.size(), piece->polygons.size()) << name;
    for (size_t k = 0; k < region->polygons.size(); ++k) {
      const auto& world = region->polygons[k].points;
      const auto& local = piece->polygons[k].points;
      ASSERT_EQ(world.size(), local.size()) << name;
      for (size_t i = 0; i < world.size(); ++i) {
        // Piece corners are stored relative to the pivot and region corners in map coordinates.
        // Their sum may differ by 0.0002 at most, or the piece would not cover its region when
        // dropped at the pivot.
        EXPECT_NEAR(local[i].x + piece->pivot.x, world[i].x, 2e-4) << name;
        EXPECT_NEAR(local[i].y + piece->pivot.y, world[i].y, 2e-4) << name;
      }
    }
  }
  // All the listed names were found above, so equal counts leave no piece that the list does not
  // name.
  EXPECT_EQ(Map().pieces.size(), std::size(kPuzzleNames));
}

TEST_F(MapAssetsTest, RegionPolygonsAreSimpleNonEmptyAndFullyTriangulated) {
  ASSERT_TRUE(map->has_value());
  for (const MapRegion& region : Map().regions) {
    ASSERT_FALSE(region.polygons.empty()) << region.name;
    for (const MapPolygon& poly : region.polygons) {
      ASSERT_GE(poly.points.size(), 3u) << region.name;
      const double area = SignedArea(poly.points);
      EXPECT_GT(area, 0) << region.name << ": polygons run counter-clockwise";
      EXPECT_TRUE(IsSimple(poly.points)) << region.name;
      // The triangles must cover as much as the outline. The allowed difference grows with size:
      // an area of 2 may be off by 0.0002, while an area of 0.001 falls back to the floor of
      // 0.000001.
      EXPECT_NEAR(TriangleArea(poly), area, std::max(1e-6, area * 1e-4)) << region.name;
    }
  }
}

TEST_F(MapAssetsTest, RiversParksAndTagsAreWhatTheQuizSelects) {
  ASSERT_TRUE(map->has_value());
  EXPECT_GE(Map().rivers.size(), 14u);
  for (const MapRiver& river : Map().rivers) {
    EXPECT_NE(river.name.find("River"), std::string::npos) << river.name;
    EXPECT_NE(river.tag.find("River"), std::string::npos) << river.name;
    // A course needs two points to have any length to draw.
    EXPECT_GE(river.course.size(), 2u) << river.name;
    EXPECT_GT(river.width, 0) << river.name;
  }
  EXPECT_GE(Map().parks.size(), 25u);
  for (const MapNationalPark& park : Map().parks) {
    EXPECT_NE(park.tag.find("National Park"), std::string::npos) << park.name;
    // Measured from the triangles, so a park whose triangle list is missing or wound clockwise
    // fails too.
    EXPECT_GT(TriangleArea(park.area), 0) << park.name;
  }
  for (const MapRegion& region : Map().regions) EXPECT_NE(region.tag.find("State"), std::string::npos) << region.name;
}

TEST_F(MapAssetsTest, CataloguePlacesAreUniqueAndCitiesLieInIndia) {
  ASSERT_TRUE(map->has_value());
  const auto cities = Catalogue("IndianCities");
  const auto peaks = Catalogue("IndiaMountains");
  EXPECT_GE(cities.size(), 70u);
  EXPECT_GE(peaks.size(), 30u);
  std::set<std::string> names;
  // One set serves both catalogues, so a city and a mountain may not share a name either.
  for (const auto* list : {&cities, &peaks})
    for (const auto& place : *list) {
      const std::string name = place.at("Name").get<std::string>();
      EXPECT_TRUE(names.insert(name).second) << "two places named " << name;
    }
  for (const auto& city : cities) {
    // City positions use the same coordinates as the region outlines, so they can be tested
    // without conversion.
    const Vector2 at{city.at("vector").at("x").get<float>(), city.at("vector").at("y").get<float>()};
    // One polygon containing the point is enough, and once it is found the remaining tests are
    // skipped.
    bool inIndia = false;
    for (const MapRegion& region : Map().regions)
      for (const MapPolygon& poly : region.polygons) inIndia = inIndia || Inside(poly.points, at);
    EXPECT_TRUE(inIndia) << city.at("Name").get<std::string>() << " lies outside every region";
  }
}

TEST(MediaAssetsTest, EverySoundPictureAndFontTheGameNamesIsPackaged) {
  const char* const sounds[] = {"ButtonClick", "NewPanel", "Vareve_MainMenu", "Vareve", "NextQuestion",
                                "CorrectAnswer", "WrongAnswer", "NegativeFunny", "pop", "Poof",
                                "CoinDroppedInChest", "ClockTicking", "AlarmClock", "WellDone", "ScoreScreen",
                                "Accomplishment", "LevelDown", "rank_up_jingle", "puzzle_correct_answer", "QuitGame"};
  for (const char* sound : sounds) {
    const auto path = engine::Resources::ResolvePath(std::string("Sounds/") + sound + ".ogg");
    ASSERT_TRUE(path.has_value()) << sound;
    const auto bytes = engine::AtomicFile::Read(*path);
    // rfind with position 0 looks only at the start of the file, so this is a prefix test for the
    // Ogg page marker. An unreadable file fails as well.
    ASSERT_TRUE(bytes && bytes->rfind("OggS", 0) == 0) << sound << " is not an Ogg file";
  }
  // These pictures are named by number alone, from 1.png to 6.png.
  for (int animal = 1; animal <= 6; ++animal) {
    const auto path = engine::Resources::ResolvePath("Resources/Sprites/Droppables/" + std::to_string(animal) + ".png");
    ASSERT_TRUE(path.has_value()) << animal;
    const auto bytes = engine::AtomicFile::Read(*path);
    ASSERT_TRUE(bytes && bytes->rfind("\x89PNG", 0) == 0) << animal;
  }
  for (const char* font : {"Fonts/NotoSans-Regular.ttf", "Fonts/TrivoraDevaDisplay-Regular.ttf",
                           "Fonts/TrivoraDevaDisplay-Bold.ttf"}) {
    const auto path = engine::Resources::ResolvePath(font);
    ASSERT_TRUE(path.has_value()) << font;
    const auto bytes = engine::AtomicFile::Read(*path);
    // The four bytes are the version number that opens a TrueType font. The length is given
    // explicitly, because the leading zero byte would otherwise end the literal and leave an empty
    // string to compare with.
    ASSERT_TRUE(bytes && bytes->size() > 4 && bytes->compare(0, 4, std::string("\0\1\0\0", 4)) == 0) << font;
  }
}
