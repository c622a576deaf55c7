/*
 * Writes a map out as one string, so that comparing two maps comes down to comparing text.
 * DescribeMap goes through the background, regions, pieces, rivers, parks and marker pools in that
 * order and hands points and polygons to the Describe overloads, which spell coordinates through
 * Exact. Elements appear in stored order, so the same items in another order give another text.
 */
#pragma once
// The whole of a map as text, every float exactly (hexadecimal): two maps
// read from the same files compare equal when their texts do.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "content/MapData.h"

namespace describe_map {

inline std::string Exact(float value) {
  // Hexadecimal keeps the value's bits: 0.1f gives 0x1.99999ap-4, and -0.0f reads differently from
  // 0.0f. A long finite case such as -0x1.fffffep+127 takes 16 characters, well inside the buffer.
  char text[48];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
  return text;
}

inline void Describe(std::ostream& out, engine::Vector2 point) {
  out << '(' << Exact(point.x) << ' ' << Exact(point.y) << ')';
}

inline void Describe(std::ostream& out, const std::vector<engine::Vector2>& points) {
  // Parentheses bound each point and the newline ends the list, so an empty list still leaves its
  // own line.
  for (const engine::Vector2& point : points) Describe(out, point);
  out << '\n';
}

inline void Describe(std::ostream& out, const MapPolygon& polygon) {
  Describe(out, polygon.points);
  for (int index : polygon.triangles) out << index << ' ';
  out << '\n';
}

}  // namespace describe_map

// Every field of the map, floats exactly.
inline std::string DescribeMap(const MapData& map) {
  using namespace describe_map;
  std::ostringstream out;
  out << Exact(map.background.x) << Exact(map.background.y) << Exact(map.background.width)
      << Exact(map.background.height) << Exact(map.minCameraSize) << Exact(map.maxCameraSize) << '\n';
  for (const MapRegion& r : map.regions) {
    out << "region " << r.name << '|' << r.tag << '|' << r.unionTerritory << r.puzzlePiece;
    Describe(out, r.pivot);
    Describe(out, r.labelAnchor);
    for (const MapPolygon& polygon : r.polygons) Describe(out, polygon);
  }
  for (const MapPuzzlePiece& p : map.pieces) {
    out << "piece " << p.name;
    Describe(out, p.pivot);
    for (const MapPolygon& polygon : p.polygons) Describe(out, polygon);
  }
  for (const MapRiver& r : map.rivers) {
    out << "river " << r.name << '|' << r.tag << '|' << Exact(r.width);
    Describe(out, r.labelAnchor);
    Describe(out, r.course);
    Describe(out, r.ribbon);
  }
  for (const MapNationalPark& p : map.parks) {
    out << "park " << p.name << '|' << p.tag << '|' << Exact(p.radius);
    Describe(out, p.pivot);
    Describe(out, p.labelAnchor);
    Describe(out, p.area);
  }
  for (const MapMarkerPool& pool : map.markerPools) {
    out << "pool " << pool.layer << '|' << pool.tag << '|' << pool.catalogue;
    for (const MapMarker& marker : pool.markers) {
      out << marker.name;
      Describe(out, marker.position);
    }
  }
  return out.str();
}
