#pragma once
// The layout of a UI element inside its parent's rectangle, in canvas
// units: the anchors (0..1 of the parent's size) fix a reference area that
// stretches with the parent; sizeDelta adds to that area's size; the pivot
// (0..1 of the element's own size) is placed at the anchor reference point
// plus anchoredPosition. The root is the canvas, whose rectangle is the
// whole screen in canvas units with its origin at the bottom-left.
//
// The element's Transform contributes its local scale (about the pivot,
// so a button can pop); its local position is not used for layout: UI moves
// through anchoredPosition.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 anchorMin() const { return mAnchorMin; }
  void SetAnchorMin(Vector2 anchor) { mAnchorMin = anchor; }
  Vector2 anchorMax() const { return mAnchorMax; }
  void SetAnchorMax(Vector2 anchor) { mAnchorMax = anchor; }
  void SetAnchors(Vector2 min, Vector2 max) {
    mAnchorMin = min;
    mAnchorMax = max;
  }
  Vector2 pivot() const { return mPivot; }
  void SetPivot(Vector2 pivot) { mPivot = pivot; }
  Vector2 anchoredPosition() const { return mAnchoredPosition; }
  void SetAnchoredPosition(Vector2 canvasUnits) { mAnchoredPosition = canvasUnits; }
  Vector2 sizeDelta() const { return mSizeDelta; }
  void SetSizeDelta(Vector2 canvasUnits) { mSizeDelta = canvasUnits; }

  // The element's own rectangle relative to its pivot, canvas units,
  // unscaled.
  Rect rect() const;
  // Where the element lies on its root canvas (canvas units from the
  // bottom-left), scales applied.
  Rect canvasRect() const;
  // The same in screen pixels (origin bottom-left, y up).
  Rect screenRect() const;
  bool ContainsScreenPoint(Vector2 pixels) const;

  // The RectTransform of the parent object, nullptr at the top.
  RectTransform* parentRectTransform() const;
  // The root canvas this element belongs to, nullptr when there is none.
  Canvas* rootCanvas() const;

 private:
  // Where the pivot is on the root canvas, the accumulated scale and the
  // element's rectangle relative to its pivot.
  struct Placement {
    Vector2 pivotOnCanvas;
    Vector2 scale{1, 1};
    Rect local;
  };
  Placement Place() const;
  static Placement PlaceCanvas(const Canvas& canvas, Vector2 pivot);

  Vector2 mAnchorMin{0.5f, 0.5f};
  Vector2 mAnchorMax{0.5f, 0.5f};
  Vector2 mPivot{0.5f, 0.5f};
  Vector2 mAnchoredPosition;
  Vector2 mSizeDelta{100, 100};
};

}  // namespace engine
