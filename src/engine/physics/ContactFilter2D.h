#pragma once
// Which colliders a query may return. A default filter takes every layer
// but leaves triggers out; NoFilter() takes everything.

#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;

struct ContactFilter2D {
  bool useLayerMask = false;
  LayerMask layerMask;
  bool useTriggers = false;

  static ContactFilter2D NoFilter() {
    ContactFilter2D filter;
    filter.useTriggers = true;
    return filter;
  }
  void SetLayerMask(LayerMask mask) {
    layerMask = mask;
    useLayerMask = true;
  }
  void ClearLayerMask() { useLayerMask = false; }

  bool IsFilteringLayerMask(int layer) const { return useLayerMask && !layerMask.Contains(layer); }
  bool IsFilteringTrigger(const Collider2D& collider) const;
  bool Accepts(const Collider2D& collider) const;
};

}  // namespace engine
