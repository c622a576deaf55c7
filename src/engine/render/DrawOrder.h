#pragma once
// The key renderers are drawn by: sorting layer index, then order in the
// layer, then scene order. A smaller key is drawn first, so a larger key
// ends up on top.

#include <compare>

#include "engine/render/SceneOrder.h"

namespace engine {

class Renderer;

struct DrawOrder {
  int layerIndex = 0;
  int order = 0;
  SceneOrder scene;

  static DrawOrder Of(const Renderer& renderer);
  std::strong_ordering operator<=>(const DrawOrder& other) const =
      default;  // NOLINT(modernize-use-nullptr): tidy misreads <=>
  bool operator==(const DrawOrder& other) const = default;
};

}  // namespace engine
