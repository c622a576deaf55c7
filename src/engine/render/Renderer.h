#pragma once
// Base of everything drawn in world space (sprites, lines): a colour on the
// 0..1 scale (values above 1 are kept and saturate when drawn), a sorting
// layer by name and an order within it. Live renderers are listed per
// engine so the render queue never walks the whole scene.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Engine;

class Renderer : public Component {
 public:
  Color color() const { return mColor; }
  void SetColor(Color color) { mColor = color; }

  const std::string& sortingLayerName() const { return mSortingLayerName; }
  // An unknown name is kept (the list may be set later) but logged, and
  // sorts as "Default" does.
  void SetSortingLayerName(std::string name);
  // Position of the layer in SortingLayers, cached until the list changes.
  int sortingLayerIndex() const;
  int sortingOrder() const { return mSortingOrder; }
  void SetSortingOrder(int order) { mSortingOrder = order; }

  // Box around what is drawn, world units.
  virtual Rect bounds() const = 0;
  // False while there is nothing to draw (no sprite, fewer than two points).
  virtual bool HasSomethingToDraw() const = 0;

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  Color mColor = Color::White();
  std::string mSortingLayerName = "Default";
  int mSortingOrder = 0;
  mutable int mCachedLayerIndex = 0;
  mutable unsigned mCachedLayerVersion = 0;  // 0: never computed
  Engine* mRegisteredWith = nullptr;
};

}  // namespace engine
