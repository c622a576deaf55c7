// The map's files of shapes read streamed and through nlohmann's tree: the
// same map to the bit, or the same error, for the shipped files and for a
// small map with one fault at a time.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/DescribeMap.h"
#include "content/JsonPullReader.h"
#include "content/MapData.h"
#include "engine/AtomicFile.h"

namespace {

using Files = std::map<std::string, std::string>;

// The map, or the error, read from the texts.
std::string Outcome(const Files& files, MapData::Reading reading) {
  // A name that is not among the files throws from inside MapData::Read, so the catch below turns
  // it into an error outcome like a fault in the text.
  const auto text = [&](const std::string& name) {
    const auto found = files.find(name);
    if (found == files.end()) throw std::runtime_error("map/" + name + " is missing");
    return found->second;
  };
  try {
    return DescribeMap(MapData::Read(text, /*withPuzzlePieces=*/true, reading));
  } catch (const std::exception& error) {
    // Turning the error into text lets two readings be compared with one string comparison,
    // whether they succeed or fail. The tests look for the "error" at the start to tell the two
    // apart.
    return std::string("error: ") + error.what();
  }
}

// A file that cannot be read is left out rather than reported here; the caller notices by counting
// the files.
Files ShippedFiles() {
  Files files;
  for (const char* name : {"map.json", "states.json", "puzzle_pieces.json", "rivers.json", "national_parks.json"}) {
    const auto text = engine::AtomicFile::Read(std::filesystem::path(TRIVORA_ASSET_DIR) / "map" / name);
    if (text) files[name] = *text;
  }
  return files;
}

// Built anew on each call, so a test can change its own copy. The tests below look up exact pieces
// of these texts, spaces included, so a change of spelling here must be made there too. Some
// values are there for the number reading, such as -0.0 and 0.0800, and "note" is a nested member
// that the reading has to pass over.
Files SmallMap() {
  return {
      {"map.json",
       R"({"background": {"minX": -1, "minY": -2, "maxX": 10, "maxY": 12.5}, "cameraSizeRange": [5, 22.40063],
           "markerPools": [{"layer": "mCities", "tag": "City", "catalogue": "IndianCities",
                            "markers": [{"name": "Panaji", "position": [0.25, 0.5]}]}]})"},
      {"states.json",
       R"({"formatVersion": 1, "states": [{"name": "Goa", "tag": "State", "unionTerritory": false,
           "puzzlePiece": true, "pivot": [1.5, -2.25], "labelAnchor": [1, 2],
           "polygons": [{"points": [0, 0, 1.1, 0, 0, 1.3], "triangles": [0, 1, 2]}]}]})"},
      {"puzzle_pieces.json",
       R"({"pieces": [{"name": "Goa", "pivot": [1.5, -2.25],
           "polygons": [{"points": [0.0, -0.0, 1, 0, 0, 1], "triangles": [2, 1, 0]}]}]})"},
      {"rivers.json",
       R"({"formatVersion": 1, "rivers": [{"name": "Mandovi River", "tag": "River", "width": 0.0800,
           "labelAnchor": [4.7925, -0.6502], "course": [4.0728, -0.5652, 4.1460, -0.0134],
           "points": [4.0331, -0.5599, 4.1125, -0.5705, 4.1076, 0.0010], "triangles": [0, 1, 2]}]})"},
      {"national_parks.json",
       R"({"nationalParks": [{"name": "Mollem", "tag": "National Park", "pivot": [1, 1], "labelAnchor": [1, 1.5],
           "radius": 0.3, "points": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "note": {"any": [null]}}]})"},
  };
}

TEST(MapDataReading, ShippedMapStreamsToTheTreesMapExactly) {
  const Files files = ShippedFiles();
  // With a file missing, both readings could fail with the same words and the comparison below
  // would prove nothing.
  ASSERT_EQ(files.size(), 5u);
  const std::string tree = Outcome(files, MapData::Reading::Tree);
  // Rules out an error first, since two equal errors would also compare as equal.
  ASSERT_EQ(tree.rfind("error", 0), std::string::npos) << tree;
  EXPECT_EQ(Outcome(files, MapData::Reading::StreamedOnly), tree);  // no file declined
}

TEST(MapDataReading, SmallMapStreamsToTheTreesMapExactly) {
  const std::string tree = Outcome(SmallMap(), MapData::Reading::Tree);
  ASSERT_EQ(tree.rfind("error", 0), std::string::npos) << tree;
  EXPECT_EQ(Outcome(SmallMap(), MapData::Reading::StreamedOnly), tree);
}

// One change to one file of the small map: the faults the tree words, and
// the forms the tree reads in its own way (a third coordinate, a fraction
// as a triangle index, an object as a list, a repeated member): the game's
// reading gives what the tree gives, the map or the tree's message.
TEST(MapDataReading, AFileWithAFaultReadsAsThroughTheTree) {
  // The first occurrence of `from` in the file is replaced by `to`; an empty `to` takes the piece
  // out.
  struct Change {
    const char* file;
    const char* from;
    const char* to;
  };
  // The polygon in states.json has six numbers, so three points with the indices 0 to 2: index 3
  // is one too far, and five numbers leave a point without its y. The pivot numbers test the
  // limits of the types: 1e-400 is too small for a double, 1e39 fits a double but not a float, and
  // 12345678901234567890 fits only an unsigned 64-bit integer. The bytes EF BB BF are a UTF-8 byte
  // order mark.
  const Change changes[] = {
      {"states.json", R"("points": [0, 0, 1.1, 0, 0, 1.3])", R"("points": [0, 0, 1.1, 0, 0])"},
      {"states.json", R"("triangles": [0, 1, 2])", R"("triangles": [0, 1, 3])"},
      {"states.json", R"("triangles": [0, 1, 2])", R"("triangles": [0, 1, 2.7])"},
      {"states.json", R"("triangles": [0, 1, 2])", R"("triangles": [0, 1, -1])"},
      {"states.json", R"("triangles": [0, 1, 2])", R"("triangles": [0, 1, 1.5e37])"},
      {"states.json", R"("triangles": [0, 1, 2])", R"("triangles": [0, 1, -3e9])"},
      {"states.json", R"("triangles": [0, 1, 2])", R"("triangles": [0, 1, "2"])"},
      {"states.json", R"("pivot": [1.5, -2.25])", R"("pivot": [1.5, -2.25, 9])"},
      {"states.json", R"("pivot": [1.5, -2.25])", R"("pivot": ["1.5", -2.25])"},
      {"states.json", R"("pivot": [1.5, -2.25])", R"("pivot": [1.5])"},
      {"states.json", R"("pivot": [1.5, -2.25])", R"("pivot": [-0, 1e-400])"},
      {"states.json", R"("pivot": [1.5, -2.25])", R"("pivot": [1e39, 12345678901234567890])"},
      {"states.json", R"("unionTerritory": false)", R"("unionTerritory": 0)"},
      {"states.json", R"("tag": "State", )", ""},
      {"states.json", R"("name": "Goa")", R"("name": "Goa", "name": "Old Goa")"},
      {"states.json", R"("polygons": [{"points")", R"("polygons": {"only": {"points")"},
      {"states.json", R"("states": [)", R"("states": [], "states": [)"},
      {"states.json", R"("states")", R"("regions")"},
      {"states.json", R"("formatVersion": 1)", R"("formatVersion": 1x)"},
      {"states.json", "{", "\xEF\xBB\xBF{"},
      {"states.json", "}]}]}", "}]}]} x"},
      {"states.json", "}]}]}", "}]}]"},
      {"states.json", R"("Goa")", "\"Go\xC0\x80\""},
      {"states.json", R"("Goa")", R"("G\u006fa\n")"},
      {"puzzle_pieces.json", R"("polygons": [{)", R"("polygons": [null, {)"},
      {"puzzle_pieces.json", R"([2, 1, 0])", "null"},
      {"rivers.json", R"("width": 0.0800)", R"("width": true)"},
      {"rivers.json", R"("course": [4.0728, -0.5652, 4.1460, -0.0134])", R"("course": [4.0728])"},
      {"rivers.json", R"("points": [4.0331)", R"("points": [4.0331, 1, 2)"},
      {"national_parks.json", R"("radius": 0.3)", R"("radius": 1e400)"},
      {"national_parks.json", R"("triangles": [0, 1, 2])", R"("triangles": [0, 1, 2], "triangles": [0, 1, 2])"},
      {"national_parks.json", R"("nationalParks": [{)", R"("nationalParks": [[], {)"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(std::string(change.file) + ": " + change.to);
    // A fresh copy for each change keeps the faults from adding up, so a difference points to the
    // one change named in the trace.
    Files files = SmallMap();
    std::string& text = files.at(change.file);
    const std::size_t at = text.find(change.from);
    // Catches a `from` that no longer occurs in the small map, before replace would throw for the
    // position npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(change.from).size(), change.to);
    // Streamed is used here and not StreamedOnly, because some of these forms are ones that
    // StreamedOnly refuses, as the last test shows for a third coordinate.
    EXPECT_EQ(Outcome(files, MapData::Reading::Streamed), Outcome(files, MapData::Reading::Tree));
  }
}

// An index beyond the int range has no int value: such a map is refused as
// one whose triangle points outside its polygon.
TEST(MapDataReading, AnIndexBeyondTheIntRangePointsOutsideThePolygon) {
  // 2147483648.0 is the nearest case, one above the largest 32-bit int, 2147483647; -3e9 lies
  // below the smallest, -2147483648.
  for (const char* index : {"1.5e37", "-3e9", "2147483648.0"}) {
    SCOPED_TRACE(index);
    Files files = SmallMap();
    std::string& states = files.at("states.json");
    // 22 is the length of the piece searched for, from the quote before triangles to the closing
    // bracket; both must change together, or the new text is no longer the intended JSON.
    states.replace(states.find(R"("triangles": [0, 1, 2])"), 22, std::string(R"("triangles": [0, 1, )") + index + "]");
    EXPECT_EQ(Outcome(files, MapData::Reading::Tree), "error: a triangle index points outside its polygon");
  }
}

TEST(MapDataReading, StreamedOnlyDeclinesWhatTheTreeReadsItsOwnWay) {
  Files files = SmallMap();
  std::string& states = files.at("states.json");
  // Here the piece replaced is 21 characters long, again the exact length of the text searched
  // for.
  states.replace(states.find(R"("pivot": [1.5, -2.25])"), 21, R"("pivot": [1.5, -2.25, 9])");
  // The tree takes the pivot with three numbers without an error, so what follows is about the
  // streamed reading alone and not about a bad map.
  EXPECT_EQ(Outcome(files, MapData::Reading::Tree).rfind("error", 0), std::string::npos);
  // Calls Read directly, since the check needs the exception's type, and Outcome hands back only
  // text.
  EXPECT_THROW(
      MapData::Read([&](const std::string& name) { return files.at(name); }, true, MapData::Reading::StreamedOnly),
      JsonPullReader::Declined);
}

}  // namespace
