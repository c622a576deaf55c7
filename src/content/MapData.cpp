#include "content/MapData.h"

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

using nlohmann::json;

json ReadMapFile(const std::string& file) {
  const auto path = engine::Resources::ResolvePath("map/" + file);
  if (!path) throw std::runtime_error("map/" + file + " is missing");
  const auto text = engine::AtomicFile::Read(*path);
  if (!text) throw std::runtime_error("map/" + file + " cannot be read");
  return json::parse(*text);
}

engine::Vector2 ReadPoint(const json& pair) { return {pair.at(0).get<float>(), pair.at(1).get<float>()}; }

std::vector<engine::Vector2> ReadPoints(const json& flat) {
  if (flat.size() % 2 != 0) throw std::runtime_error("a point list has an odd number of coordinates");
  std::vector<engine::Vector2> points;
  points.reserve(flat.size() / 2);
  for (size_t i = 0; i < flat.size(); i += 2) points.push_back({flat[i].get<float>(), flat[i + 1].get<float>()});
  return points;
}

MapPolygon ReadPolygon(const json& j) {
  MapPolygon polygon;
  polygon.points = ReadPoints(j.at("points"));
  polygon.triangles = j.at("triangles").get<std::vector<int>>();
  for (int index : polygon.triangles)
    if (index < 0 || static_cast<size_t>(index) >= polygon.points.size())
      throw std::runtime_error("a triangle index points outside its polygon");
  return polygon;
}

std::vector<MapPolygon> ReadPolygons(const json& list) {
  std::vector<MapPolygon> polygons;
  for (const auto& p : list) polygons.push_back(ReadPolygon(p));
  return polygons;
}

MapData ReadAll(bool withPuzzlePieces) {
  MapData map;
  const json info = ReadMapFile("map.json");
  const json& bg = info.at("background");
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

  const json statesFile = ReadMapFile("states.json");  // kept alive for the loop
  for (const auto& s : statesFile.at("states")) {
    map.regions.push_back({s.at("name").get<std::string>(), s.at("tag").get<std::string>(),
                           s.at("unionTerritory").get<bool>(), s.at("puzzlePiece").get<bool>(), ReadPoint(s.at("pivot")),
                           ReadPoint(s.at("labelAnchor")), ReadPolygons(s.at("polygons"))});
  }
  if (withPuzzlePieces) {
    const json piecesFile = ReadMapFile("puzzle_pieces.json");  // kept alive for the loop
    for (const auto& p : piecesFile.at("pieces")) {
      map.pieces.push_back({p.at("name").get<std::string>(), ReadPoint(p.at("pivot")), ReadPolygons(p.at("polygons"))});
    }
  }
  const json riversFile = ReadMapFile("rivers.json");  // kept alive for the loop
  for (const auto& r : riversFile.at("rivers")) {
    map.rivers.push_back({r.at("name").get<std::string>(), r.at("tag").get<std::string>(), r.at("width").get<float>(),
                          ReadPoint(r.at("labelAnchor")), ReadPoints(r.at("course")), ReadPolygon(r)});
  }
  const json parksFile = ReadMapFile("national_parks.json");  // kept alive for the loop
  for (const auto& n : parksFile.at("nationalParks")) {
    map.parks.push_back({n.at("name").get<std::string>(), n.at("tag").get<std::string>(), ReadPoint(n.at("pivot")),
                         ReadPoint(n.at("labelAnchor")), n.at("radius").get<float>(), ReadPolygon(n)});
  }
  return map;
}

}  // namespace

const MapRegion* MapData::FindRegion(const std::string& name) const {
  for (const auto& r : regions)
    if (r.name == name) return &r;
  return nullptr;
}

const MapPuzzlePiece* MapData::FindPiece(const std::string& name) const {
  for (const auto& p : pieces)
    if (p.name == name) return &p;
  return nullptr;
}

std::optional<MapData> MapData::Load(bool withPuzzlePieces) {
  try {
    return ReadAll(withPuzzlePieces);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("MapData: the map could not be loaded: ") + e.what());
    return std::nullopt;
  }
}
