#pragma once
// The map of India as packaged in assets/map: state regions, puzzle pieces,
// rivers, national parks, the background and the marker pools, in world
// units (x east, y north). Read once when the game scene is built.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

// One simple polygon with its drawing triangles (indices into points, three
// per triangle, counter-clockwise).
struct MapPolygon {
  std::vector<engine::Vector2> points;
  std::vector<int> triangles;
};

struct MapRegion {
  std::string name;  // object name and translation key
  std::string tag;
  bool unionTerritory = false;
  bool puzzlePiece = false;
  engine::Vector2 pivot;        // the region object's world position
  engine::Vector2 labelAnchor;  // world position of its name label
  std::vector<MapPolygon> polygons;  // world coordinates
};

struct MapPuzzlePiece {
  std::string name;
  engine::Vector2 pivot;             // equal to its region's pivot
  std::vector<MapPolygon> polygons;  // relative to the pivot
};

struct MapRiver {
  std::string name;
  std::string tag;
  float width = 0;  // world units
  engine::Vector2 labelAnchor;
  std::vector<engine::Vector2> course;  // centre line, source to mouth
  MapPolygon ribbon;                    // drawing and collider mesh, world coordinates
};

struct MapNationalPark {
  std::string name;
  std::string tag;
  engine::Vector2 pivot;
  engine::Vector2 labelAnchor;
  float radius = 0;  // world units
  MapPolygon area;   // world coordinates
};

struct MapMarker {
  std::string name;
  engine::Vector2 position;
};

struct MapMarkerPool {
  std::string layer;      // "mCities" or "mMountains"
  std::string tag;
  std::string catalogue;  // resource name of the place catalogue
  std::vector<MapMarker> markers;
};

struct MapData {
  engine::Rect background;   // the map picture's extent; also the camera bounds
  float minCameraSize = 5;   // orthographic size range
  float maxCameraSize = 22.40063f;
  std::vector<MapRegion> regions;
  std::vector<MapPuzzlePiece> pieces;
  std::vector<MapRiver> rivers;
  std::vector<MapNationalPark> parks;
  std::vector<MapMarkerPool> markerPools;

  const MapRegion* FindRegion(const std::string& name) const;
  const MapPuzzlePiece* FindPiece(const std::string& name) const;

  // Reads assets/map. A missing or malformed file is logged with its name
  // and gives no map. Without the puzzle pieces (the content lint needs
  // none) the largest file of the map is not read, and `pieces` stays empty.
  static std::optional<MapData> Load(bool withPuzzlePieces = true);

  // How the files of shapes (states, pieces, rivers, parks) are read.
  // Streamed: value by value into the map, several times faster; a file the
  // streamed reading declines (JsonPullReader) is read through the tree, so
  // a malformed file is reported as the tree reports it. StreamedOnly: a
  // declined file throws JsonPullReader::Declined (shows which files stream).
  // Tree: through nlohmann's tree only.
  enum class Reading { Streamed, StreamedOnly, Tree };
  // The map from its files' texts: `fileText("states.json")` gives a file's
  // text or throws. Throws a std::exception that names what is wrong.
  static MapData Read(const std::function<std::string(const std::string& file)>& fileText, bool withPuzzlePieces,
                      Reading reading = Reading::Streamed);
};
