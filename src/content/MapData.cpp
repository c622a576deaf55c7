/*
 * Reads the map's background, camera range, marker pools and shapes into one MapData. `Read` gets
 * its texts through a callback: map.json goes straight through nlohmann's tree, while the shape
 * files go through `ReadShapes`, which can stream them and fall back to the tree. Each shape
 * therefore has two readers that must give the same records, the streamed one declining whatever
 * it would treat differently. Faults travel as exceptions until `Load` logs them and gives none.
 */
#include "content/MapData.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "content/JsonPullReader.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

using nlohmann::json;

// The text of a packaged map file.
std::string ReadMapFile(const std::string& file) {
  // Both failures throw with the file's name, so they reach the log through `Load` in the same way
  // as a malformed file.
  const auto path = engine::Resources::ResolvePath("map/" + file);
  if (!path) throw std::runtime_error("map/" + file + " is missing");
  auto text = engine::AtomicFile::Read(*path);
  if (!text) throw std::runtime_error("map/" + file + " cannot be read");
  return std::move(*text);
}

// ---- Through nlohmann's tree.

engine::Vector2 ReadPoint(const json& pair) { return {pair.at(0).get<float>(), pair.at(1).get<float>()}; }

// Coordinates lie flat, x before y: [1, 2, 3, 4] gives (1, 2) and (3, 4). The parity check comes
// first, because the loop reads `flat[i + 1]` without a check of its own. A null has size 0 in
// nlohmann and so gives an empty list.
std::vector<engine::Vector2> ReadPoints(const json& flat) {
  if (flat.size() % 2 != 0) throw std::runtime_error("a point list has an odd number of coordinates");
  std::vector<engine::Vector2> points;
  points.reserve(flat.size() / 2);
  for (size_t i = 0; i < flat.size(); i += 2) points.push_back({flat[i].get<float>(), flat[i + 1].get<float>()});
  return points;
}

// Negative indices are refused before the cast to the unsigned type. A polygon without triangles
// passes, even with no points.
bool TrianglesInside(const MapPolygon& polygon) {
  for (int index : polygon.triangles)
    if (index < 0 || static_cast<size_t>(index) >= polygon.points.size()) return false;
  return true;
}

[[noreturn]] void TriangleOutside() { throw std::runtime_error("a triangle index points outside its polygon"); }

// The indices as the tree converts them (a fraction cut off), except a
// number beyond the int range, which has no int value: it points outside
// any polygon.
std::vector<int> ReadIndices(const json& list) {
  // Iterating would quietly accept an object or a single value, so anything but an array is sent
  // to the conversion that throws.
  if (!list.is_array()) return list.get<std::vector<int>>();  // the tree's type error
  std::vector<int> indices;
  indices.reserve(list.size());
  for (const json& index : list) {
    if (index.is_number_float()) {
      const double value = index.get<double>();
      // The bounds lie one beyond the int range and are exclusive, because the fraction is cut off
      // afterwards: 2147483647.5 still becomes 2147483647, but 2147483648.0 is refused. The test
      // must come before `get<int>`, as converting a double outside the range is undefined.
      // Subtracting 1.0 makes the sum a double, so it does not overflow.
      if (!(value > std::numeric_limits<int>::min() - 1.0 && value < std::numeric_limits<int>::max() + 1.0))
        TriangleOutside();
    }
    indices.push_back(index.get<int>());
  }
  return indices;
}

// Takes any object with "points" and "triangles", among other members if need be; rivers and parks
// pass their whole record. The indices can be checked once both lists are there.
MapPolygon ReadPolygon(const json& j) {
  MapPolygon polygon;
  polygon.points = ReadPoints(j.at("points"));
  polygon.triangles = ReadIndices(j.at("triangles"));
  if (!TrianglesInside(polygon)) TriangleOutside();
  return polygon;
}

// A polygon that fails throws, and the whole list is lost with it.
std::vector<MapPolygon> ReadPolygons(const json& list) {
  std::vector<MapPolygon> polygons;
  for (const auto& p : list) polygons.push_back(ReadPolygon(p));
  return polygons;
}

// The values are given by position, so their order must follow the fields of MapRegion. `at` makes
// a missing member an error, while members not named here are ignored.
std::vector<MapRegion> ReadStates(const json& file) {
  std::vector<MapRegion> regions;
  for (const auto& s : file.at("states")) {
    regions.push_back({s.at("name").get<std::string>(), s.at("tag").get<std::string>(),
                       s.at("unionTerritory").get<bool>(), s.at("puzzlePiece").get<bool>(), ReadPoint(s.at("pivot")),
                       ReadPoint(s.at("labelAnchor")), ReadPolygons(s.at("polygons"))});
  }
  return regions;
}

std::vector<MapPuzzlePiece> ReadPieces(const json& file) {
  std::vector<MapPuzzlePiece> pieces;
  for (const auto& p : file.at("pieces"))
    pieces.push_back({p.at("name").get<std::string>(), ReadPoint(p.at("pivot")), ReadPolygons(p.at("polygons"))});
  return pieces;
}

std::vector<MapRiver> ReadRivers(const json& file) {
  std::vector<MapRiver> rivers;
  for (const auto& r : file.at("rivers")) {
    // `course` is the river's line; the polygon read from the same record is its drawn ribbon.
    rivers.push_back({r.at("name").get<std::string>(), r.at("tag").get<std::string>(), r.at("width").get<float>(),
                      ReadPoint(r.at("labelAnchor")), ReadPoints(r.at("course")), ReadPolygon(r)});
  }
  return rivers;
}

std::vector<MapNationalPark> ReadParks(const json& file) {
  std::vector<MapNationalPark> parks;
  for (const auto& n : file.at("nationalParks")) {
    parks.push_back({n.at("name").get<std::string>(), n.at("tag").get<std::string>(), ReadPoint(n.at("pivot")),
                     ReadPoint(n.at("labelAnchor")), n.at("radius").get<float>(), ReadPolygon(n)});
  }
  return parks;
}

// ---- Streamed: the same records, for the files the tree reads without a
// fault and reads in the same way. Anything else is declined: a missing,
// repeated or mistyped member, a point that is not a pair of numbers, an
// odd point list, a triangle outside its polygon, a list that is not an
// array (the tree iterates objects and single values too).

using Declined = JsonPullReader::Declined;

// The members of one record that were read, by bit.
class Members {
 public:
  // The tree keeps the last of two equal members, whereas reading in place could mix them, so a
  // repeat is declined. Call this before reading the value.
  void See(unsigned bit) {
    if (mSeen & (1u << bit)) throw Declined{};
    mSeen |= 1u << bit;
  }
  // True completeness means the lowest `count` bits are all set: for 3 the mask is 7, so having
  // seen bits 0 and 2 (5) is declined. Bits must be numbered from 0 without gaps, and `count` must
  // stay below the width of unsigned, or the shift is undefined.
  void RequireAll(unsigned count) const {
    if (mSeen != (1u << count) - 1) throw Declined{};
  }

 private:
  unsigned mSeen = 0;
};

std::string StreamText(JsonPullReader& reader) {
  if (reader.Peek() != JsonPullReader::Kind::Text) throw Declined{};
  // Copied, because the view ends with the next read.
  return std::string(reader.ReadText());
}

// Goes through double first, as the tree does for a number with a fraction; parsing straight to
// float could round the last bit differently.
float StreamFloat(JsonPullReader& reader) { return static_cast<float>(reader.ReadDouble()); }

engine::Vector2 StreamPoint(JsonPullReader& reader) {
  reader.BeginArray();
  if (!reader.NextElement()) throw Declined{};
  const float x = StreamFloat(reader);
  if (!reader.NextElement()) throw Declined{};
  const float y = StreamFloat(reader);
  // This call also consumes the closing bracket. The tree reader ignores elements past the second,
  // so [1, 2, 3] is declined here and becomes (1, 2) there.
  if (reader.NextElement()) throw Declined{};
  return {x, y};
}

std::vector<engine::Vector2> StreamPoints(JsonPullReader& reader) {
  // Kept between calls so that its capacity is reused over the many lists; every thread has its
  // own. The reader replaces the contents, and the points are copied out before returning, so
  // nothing carries over.
  thread_local std::vector<double> coordinates;
  reader.ReadDoubleArray(coordinates);
  if (coordinates.size() % 2 != 0) throw Declined{};
  std::vector<engine::Vector2> points;
  points.reserve(coordinates.size() / 2);
  for (std::size_t i = 0; i < coordinates.size(); i += 2)
    points.push_back({static_cast<float>(coordinates[i]), static_cast<float>(coordinates[i + 1])});
  return points;
}

// An index written as 1.0 or 1.7 is declined by the reader, and the tree then reads it with the
// fraction cut off.
std::vector<int> StreamIndices(JsonPullReader& reader) {
  std::vector<int> indices;
  reader.ReadInt32Array(indices);
  return indices;
}

// A member "points" or "triangles" of an object that holds a polygon: true
// when `key` was one of them (and read).
bool StreamPolygonMember(JsonPullReader& reader, std::string_view key, MapPolygon& polygon, Members& members,
                         unsigned pointsBit, unsigned trianglesBit) {
  // The caller chooses the two bits, since they share one Members with the record's other fields.
  // False means nothing was read, and the caller must still read or skip the value.
  if (key == "points") {
    members.See(pointsBit);
    polygon.points = StreamPoints(reader);
  } else if (key == "triangles") {
    members.See(trianglesBit);
    polygon.triangles = StreamIndices(reader);
  } else {
    return false;
  }
  return true;
}

// Declining rather than reporting lets the tree path repeat the check and throw the error with its
// message.
void RequireTrianglesInside(const MapPolygon& polygon) {
  if (!TrianglesInside(polygon)) throw Declined{};
}

std::vector<MapPolygon> StreamPolygons(JsonPullReader& reader) {
  std::vector<MapPolygon> polygons;
  reader.BeginArray();
  while (reader.NextElement()) {
    // The reference holds until the next `emplace_back`, which comes after this polygon is
    // complete.
    MapPolygon& polygon = polygons.emplace_back();
    Members members;
    reader.BeginObject();
    std::string_view key;
    while (reader.NextMember(key))
      if (!StreamPolygonMember(reader, key, polygon, members, 0, 1)) reader.Skip();
    // Checked after the closing brace, because "triangles" may come before "points".
    members.RequireAll(2);
    RequireTrianglesInside(polygon);
  }
  return polygons;
}

// `{..., "<listMember>": [record, ...], ...}`, each record read by `record`
// (called after its '{' with the reader on its first member).
template <class Record, class ReadRecord>
std::vector<Record> StreamFile(JsonPullReader& reader, std::string_view listMember, ReadRecord record) {
  // `record` must read members until `NextMember` gives false, otherwise the reader would stand
  // inside the record when `NextElement` looks for the next one. If anything is declined midway,
  // the exception discards the records gathered so far.
  std::vector<Record> records;
  bool listed = false;
  reader.BeginObject();
  std::string_view key;
  while (reader.NextMember(key)) {
    if (key != listMember) {
      reader.Skip();
      continue;
    }
    // A second list would be appended to the first, while the tree would keep the last, so it is
    // declined.
    if (listed) throw Declined{};
    listed = true;
    reader.BeginArray();
    while (reader.NextElement()) {
      reader.BeginObject();
      record(reader, records.emplace_back());
    }
  }
  // An empty list is fine and gives no records; an absent one is left for the tree to report.
  if (!listed) throw Declined{};
  return records;
}

// Members may come in any order, and unknown ones are skipped. A new required member needs its own
// bit here, a higher count in `RequireAll`, and the same member in `ReadStates`.
std::vector<MapRegion> StreamStates(JsonPullReader& reader) {
  return StreamFile<MapRegion>(reader, "states", [](JsonPullReader& r, MapRegion& region) {
    Members members;
    std::string_view key;
    while (r.NextMember(key)) {
      if (key == "name") {
        members.See(0);
        region.name = StreamText(r);
      } else if (key == "tag") {
        members.See(1);
        region.tag = StreamText(r);
      } else if (key == "unionTerritory") {
        members.See(2);
        region.unionTerritory = r.ReadBoolean();
      } else if (key == "puzzlePiece") {
        members.See(3);
        region.puzzlePiece = r.ReadBoolean();
      } else if (key == "pivot") {
        members.See(4);
        region.pivot = StreamPoint(r);
      } else if (key == "labelAnchor") {
        members.See(5);
        region.labelAnchor = StreamPoint(r);
      } else if (key == "polygons") {
        members.See(6);
        // `StreamPolygons` tracks its own members and checks its triangles, so no triangle check
        // follows for the region.
        region.polygons = StreamPolygons(r);
      } else {
        r.Skip();
      }
    }
    members.RequireAll(7);
  });
}

std::vector<MapPuzzlePiece> StreamPieces(JsonPullReader& reader) {
  return StreamFile<MapPuzzlePiece>(reader, "pieces", [](JsonPullReader& r, MapPuzzlePiece& piece) {
    Members members;
    std::string_view key;
    while (r.NextMember(key)) {
      if (key == "name") {
        members.See(0);
        piece.name = StreamText(r);
      } else if (key == "pivot") {
        members.See(1);
        piece.pivot = StreamPoint(r);
      } else if (key == "polygons") {
        members.See(2);
        piece.polygons = StreamPolygons(r);
      } else {
        r.Skip();
      }
    }
    // Bits 0 to 2, so the mask is 7.
    members.RequireAll(3);
  });
}

std::vector<MapRiver> StreamRivers(JsonPullReader& reader) {
  return StreamFile<MapRiver>(reader, "rivers", [](JsonPullReader& r, MapRiver& river) {
    Members members;
    std::string_view key;
    while (r.NextMember(key)) {
      // The ribbon's two lists sit beside the river's own members and take bits 0 and 1; the rest
      // start at 2.
      if (StreamPolygonMember(r, key, river.ribbon, members, 0, 1)) continue;
      if (key == "name") {
        members.See(2);
        river.name = StreamText(r);
      } else if (key == "tag") {
        members.See(3);
        river.tag = StreamText(r);
      } else if (key == "width") {
        members.See(4);
        river.width = StreamFloat(r);
      } else if (key == "labelAnchor") {
        members.See(5);
        river.labelAnchor = StreamPoint(r);
      } else if (key == "course") {
        members.See(6);
        river.course = StreamPoints(r);
      } else {
        r.Skip();
      }
    }
    members.RequireAll(7);
    // Follows `RequireAll`, so both lists are known to have been read; until then a ribbon without
    // points or triangles could look valid.
    RequireTrianglesInside(river.ribbon);
  });
}

std::vector<MapNationalPark> StreamParks(JsonPullReader& reader) {
  return StreamFile<MapNationalPark>(reader, "nationalParks", [](JsonPullReader& r, MapNationalPark& park) {
    Members members;
    std::string_view key;
    while (r.NextMember(key)) {
      // Same layout as a river: the park's area takes bits 0 and 1 of the seven.
      if (StreamPolygonMember(r, key, park.area, members, 0, 1)) continue;
      if (key == "name") {
        members.See(2);
        park.name = StreamText(r);
      } else if (key == "tag") {
        members.See(3);
        park.tag = StreamText(r);
      } else if (key == "pivot") {
        members.See(4);
        park.pivot = StreamPoint(r);
      } else if (key == "labelAnchor") {
        members.See(5);
        park.labelAnchor = StreamPoint(r);
      } else if (key == "radius") {
        members.See(6);
        park.radius = StreamFloat(r);
      } else {
        r.Skip();
      }
    }
    members.RequireAll(7);
    RequireTrianglesInside(park.area);
  });
}

// One file of shapes: streamed when asked and not declined, else through the tree.
template <class Stream, class Tree>
auto ReadShapes(const std::string& text, MapData::Reading reading, Stream stream, Tree tree) {
  // Makes a new reader over the full text. `Finish` must run before the records count as read, so
  // that trailing text is declined as well.
  const auto streamed = [&] {
    JsonPullReader reader(text);
    auto records = stream(reader);
    reader.Finish();
    return records;
  };
  // Declined escapes to the caller in this mode, so a test of the streaming path cannot pass by
  // falling back. It does not derive from std::exception, and a handler for those will not catch
  // it.
  if (reading == MapData::Reading::StreamedOnly) return streamed();
  if (reading == MapData::Reading::Streamed) {
    try {
      // A decline leaves nothing behind: the records lived inside the lambda, and the tree starts
      // from the same text.
      return streamed();
    } catch (const Declined&) {
    }
  }
  return tree(json::parse(text));
}

}  // namespace

MapData MapData::Read(const std::function<std::string(const std::string& file)>& fileText, bool withPuzzlePieces,
                      Reading reading) {
  MapData map;
  const json info = json::parse(fileText("map.json"));
  // A reference into `info`, which must therefore stay alive while it is used.
  const json& bg = info.at("background");
  // The file gives two corners, the record a corner and a size: minX -10 and maxX 15 become x -10
  // and width 25.
  map.background = {bg.at("minX").get<float>(), bg.at("minY").get<float>(),
                    bg.at("maxX").get<float>() - bg.at("minX").get<float>(),
                    bg.at("maxY").get<float>() - bg.at("minY").get<float>()};
  map.minCameraSize = info.at("cameraSizeRange").at(0).get<float>();
  map.maxCameraSize = info.at("cameraSizeRange").at(1).get<float>();
  for (const auto& pool : info.at("markerPools")) {
    MapMarkerPool p{pool.at("layer").get<std::string>(), pool.at("tag").get<std::string>(),
                    pool.at("catalogue").get<std::string>(), {}};
    for (const auto& m : pool.at("markers")) p.markers.push_back({m.at("name").get<std::string>(), ReadPoint(m.at("position"))});
    map.markerPools.push_back(std::move(p));
  }
  // The text is a temporary that lives until this statement ends. That is long enough, because the
  // readers copy names out of it.
  map.regions = ReadShapes(fileText("states.json"), reading, StreamStates, ReadStates);
  // Without the flag the callback is not asked for this file, and `pieces` stays empty.
  if (withPuzzlePieces) map.pieces = ReadShapes(fileText("puzzle_pieces.json"), reading, StreamPieces, ReadPieces);
  map.rivers = ReadShapes(fileText("rivers.json"), reading, StreamRivers, ReadRivers);
  map.parks = ReadShapes(fileText("national_parks.json"), reading, StreamParks, ReadParks);
  return map;
}

// The first exact match wins. The pointer leads into `regions`, so it fails once that vector
// changes or the map goes away.
const MapRegion* MapData::FindRegion(const std::string& name) const {
  for (const auto& r : regions)
    if (r.name == name) return &r;
  return nullptr;
}

// Also gives null for all names when the map was read without puzzle pieces.
const MapPuzzlePiece* MapData::FindPiece(const std::string& name) const {
  for (const auto& p : pieces)
    if (p.name == name) return &p;
  return nullptr;
}

// All or nothing: a fault in one file, whether missing, malformed or with a triangle out of range,
// loses the whole map, so callers do not meet a half-filled one.
std::optional<MapData> MapData::Load(bool withPuzzlePieces) {
  try {
    return Read(ReadMapFile, withPuzzlePieces);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("MapData: the map could not be loaded: ") + e.what());
    return std::nullopt;
  }
}
