#pragma once
// A thick polyline (rivers, routes): points in world space or in the
// object's local space, one width in world units, one colour. The SDL
// backend draws the ribbon that BuildRibbon makes.

#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  // Mitred corners are cut at this many half-widths, so a hairpin turn does
  // not throw a spike across the map.
  static constexpr float kMiterLimit = 2.0f;

  struct Ribbon {
    std::vector<Vector2> vertices;  // world units: left side 2i, right side 2i+1 of point i
    std::vector<int> triangles;     // three indices each, two per segment
  };

  const std::vector<Vector3>& positions() const { return mPositions; }
  void SetPositions(std::vector<Vector3> positions) { mPositions = std::move(positions); }
  int positionCount() const { return static_cast<int>(mPositions.size()); }
  // True (the default): positions are world points; false: local to the object.
  bool useWorldSpace() const { return mUseWorldSpace; }
  void SetUseWorldSpace(bool world) { mUseWorldSpace = world; }
  // Full width, world units (not scaled by the transform).
  float width() const { return mWidth; }
  void SetWidth(float worldUnits) { mWidth = worldUnits; }
  // Joins the last point back to the first.
  bool loop() const { return mLoop; }
  void SetLoop(bool loop) { mLoop = loop; }

  std::vector<Vector2> WorldPositions() const;
  Ribbon BuildRibbon() const;
  Rect bounds() const override;
  bool HasSomethingToDraw() const override { return mPositions.size() >= 2 && mWidth > 0; }

 private:
  std::vector<Vector3> mPositions;
  bool mUseWorldSpace = true;
  float mWidth = 0.1f;
  bool mLoop = false;
};

}  // namespace engine
