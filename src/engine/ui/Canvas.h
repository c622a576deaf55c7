#pragma once
// The root of a screen-space overlay UI. Canvas units become screen pixels
// through the scale factor: either a constant, or derived from a reference
// resolution (the layout the screens were designed at, e.g. 1080 × 1920)
// blending the width and height ratios by matchWidthOrHeight (0: follow the
// width, 1: follow the height), on a logarithmic scale so that halving one
// side and doubling the other cancel out. Canvases with a higher sort order
// are drawn, and hit, above lower ones. A canvas inside another canvas is
// laid out as part of it.
//
// A canvas that keeps the reference's shape (SetKeepReferenceShape) on a
// screen wider than the reference takes a centred column of the reference's
// aspect, the full height of the screen: a phone layout in the middle of a
// wide desktop window (or at its side: SetColumnAlignment). Its elements are
// placed, hit and drawn inside that column only; what lies beside it (the
// map) shows through.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Engine;

class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode() const { return mScaleMode; }
  void SetScaleMode(ScaleMode mode) { mScaleMode = mode; }
  Vector2 referenceResolution() const { return mReferenceResolution; }
  // Also switches to ScaleWithScreenSize.
  void SetReferenceResolution(Vector2 pixels, float matchWidthOrHeight = 0);
  float matchWidthOrHeight() const { return mMatchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match) { mMatchWidthOrHeight = Clamp01(match); }
  // Used in ConstantPixelSize mode.
  void SetConstantScaleFactor(float pixelsPerCanvasUnit) { mConstantScaleFactor = pixelsPerCanvasUnit; }
  bool keepsReferenceShape() const { return mKeepReferenceShape; }
  void SetKeepReferenceShape(bool keep) { mKeepReferenceShape = keep; }
  // Where the column of a canvas keeping its shape lies across a wider
  // screen: 0 at the left edge, 0.5 in the middle (the default), 1 at the right.
  float columnAlignment() const { return mColumnAlignment; }
  void SetColumnAlignment(float alignment) { mColumnAlignment = Clamp01(alignment); }
  // Scales so that the whole reference fits the screen (the smaller of the
  // width and height ratios) over the full screen: elements follow the same
  // scale as a canvas keeping the reference's shape, anywhere on the screen.
  bool shrinksToFit() const { return mShrinkToFit; }
  void SetShrinkToFit(bool shrink) { mShrinkToFit = shrink; }
  int sortingOrder() const { return mSortingOrder; }
  void SetSortingOrder(int order) { mSortingOrder = order; }

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The whole canvas, canvas units (its screen area divided by the scale).
  Vector2 size() const;
  Vector2 screenSize() const;
  // Where the canvas lies on the screen, pixels from the bottom-left: the
  // whole screen, or the column of a canvas keeping its shape.
  Rect screenArea() const;
  // No enabled canvas above it in the hierarchy.
  bool isRootCanvas() const;

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  ScaleMode mScaleMode = ScaleMode::ConstantPixelSize;
  Vector2 mReferenceResolution{800, 600};
  float mMatchWidthOrHeight = 0;
  float mConstantScaleFactor = 1;
  bool mKeepReferenceShape = false;
  float mColumnAlignment = 0.5f;
  bool mShrinkToFit = false;
  int mSortingOrder = 0;
  Engine* mRegisteredWith = nullptr;
};

}  // namespace engine
