#pragma once
// Grows an axis-aligned box around the points it is given (world units or
// local units, the caller's choice).

#include <algorithm>
#include <limits>

#include "engine/Math.h"

namespace engine {

struct BoundsBuilder {
  float minX = std::numeric_limits<float>::max();
  float minY = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest();
  float maxY = std::numeric_limits<float>::lowest();

  void Add(Vector2 p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  bool IsEmpty() const { return minX > maxX; }
  // A zero rectangle when nothing was added.
  Rect Build() const { return IsEmpty() ? Rect{} : Rect{minX, minY, maxX - minX, maxY - minY}; }
};

}  // namespace engine
