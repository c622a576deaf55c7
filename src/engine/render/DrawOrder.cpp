/*
 * Builds a renderer's sort key from its current layer index, order and scene position.
 */
#include "engine/render/DrawOrder.h"

#include "engine/render/Renderer.h"

namespace engine {

DrawOrder DrawOrder::Of(const Renderer& renderer) {
  return {renderer.sortingLayerIndex(), renderer.sortingOrder(), SceneOrder::Of(renderer)};
}

}  // namespace engine
