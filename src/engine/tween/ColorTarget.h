#pragma once
// Anything with a colour a tween or an animator can drive: the sprite
// renderer, the UI image and the UI text implement it. Colours are on the
// 0..1 scale; alpha is the opacity.

#include "engine/Math.h"

namespace engine {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color color() const = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace engine
