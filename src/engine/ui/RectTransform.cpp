/*
 * Computes where an element lies, afresh on each call, so a changed parent shows in the next
 * result. Place recurses up to the root canvas and, on the way back, turns anchors, size and pivot
 * into a pivot position on the canvas, an accumulated scale and a rectangle around the pivot.
 * canvasRect applies that scale, screenRect adds the canvas's scale factor and screen origin, and
 * the hit test uses the screen rectangle.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Rect RectFromPivot(Vector2 pivot, Vector2 size) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

// An enabled canvas on this object that is the root of its UI.
const Canvas* RootCanvasOn(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->enabled() && canvas->isRootCanvas() ? canvas : nullptr;
}

}  // namespace

RectTransform* RectTransform::parentRectTransform() const {
  const GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // Doesn't stop at the first match: with nested canvases the topmost enabled one wins.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (Canvas* canvas = o->GetComponent<Canvas>(); canvas && canvas->enabled()) found = canvas;
  return found;
}

RectTransform::Placement RectTransform::PlaceCanvas(const Canvas& canvas, Vector2 pivot) {
  const Vector2 size = canvas.size();
  // Puts the rectangle's lower-left corner on the canvas origin whatever the pivot: for 800 x 600
  // and pivot (0.5, 0.5) the pivot lies at (400, 300) and the rectangle starts at (-400, -300).
  return {Mul(pivot, size), {1, 1}, RectFromPivot(pivot, size)};
}

RectTransform::Placement RectTransform::Place() const {
  // Ends the recursion; the anchors, size and local scale of a root canvas's own element play no
  // part.
  if (const Canvas* canvas = RootCanvasOn(gameObject())) return PlaceCanvas(*canvas, mPivot);

  Placement parent;
  if (const RectTransform* parentRect = parentRectTransform()) {
    parent = parentRect->Place();
  } else if (const GameObject* parentObject = gameObject().parent(); parentObject && RootCanvasOn(*parentObject)) {
    parent = PlaceCanvas(*RootCanvasOn(*parentObject), {0, 0});
  }  // else: no canvas above; laid out against an empty parent at the origin

  // Measured from the parent's pivot, as is everything derived from it below, so the result can be
  // scaled and added to the parent's pivot position.
  const Vector2 parentMin{parent.local.xMin(), parent.local.yMin()};
  const Vector2 parentSize{parent.local.width, parent.local.height};
  const Vector2 anchorMinPoint = parentMin + Mul(mAnchorMin, parentSize);
  const Vector2 anchorMaxPoint = parentMin + Mul(mAnchorMax, parentSize);
  // Anchors 0.25 to 0.75 in a parent 400 wide span 200; a sizeDelta of -20 makes the element 180
  // wide.
  const Vector2 size = Mul(mAnchorMax - mAnchorMin, parentSize) + mSizeDelta;
  const Vector2 reference{Lerp(anchorMinPoint.x, anchorMaxPoint.x, mPivot.x),
                          Lerp(anchorMinPoint.y, anchorMaxPoint.y, mPivot.y)};
  const Vector2 pivotInParent = reference + mAnchoredPosition;
  const Vector3 localScale = transform().localScale();

  Placement placement;
  placement.pivotOnCanvas = parent.pivotOnCanvas + Mul(parent.scale, pivotInParent);
  placement.scale = Mul(parent.scale, Vector2{localScale.x, localScale.y});
  placement.local = RectFromPivot(mPivot, size);
  return placement;
}

Rect RectTransform::rect() const { return Place().local; }

Rect RectTransform::canvasRect() const {
  const Placement p = Place();
  const float x0 = p.pivotOnCanvas.x + p.scale.x * p.local.xMin();
  const float x1 = p.pivotOnCanvas.x + p.scale.x * p.local.xMax();
  const float y0 = p.pivotOnCanvas.y + p.scale.y * p.local.yMin();
  const float y1 = p.pivotOnCanvas.y + p.scale.y * p.local.yMax();
  // A negative scale swaps the two edges; min and fabs keep the origin at the lower left and the
  // size positive.
  return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

Rect RectTransform::screenRect() const {
  const Canvas* canvas = rootCanvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const Vector2 origin = canvas ? canvas->screenArea().position() : Vector2{};
  const Rect r = canvasRect();
  return {origin.x + r.x * scale, origin.y + r.y * scale, r.width * scale, r.height * scale};
}

bool RectTransform::ContainsScreenPoint(Vector2 pixels) const {
  // Beside a canvas's column nothing of it is drawn, so nothing of it is hit
  // (a screen waiting at the side lies there).
  if (const Canvas* canvas = rootCanvas()) {
    const Rect area = canvas->screenArea();
    if (pixels.x < area.xMin() || pixels.x > area.xMax() || pixels.y < area.yMin() || pixels.y > area.yMax())
      return false;
  }
  const Rect r = screenRect();
  return pixels.x >= r.xMin() && pixels.x <= r.xMax() && pixels.y >= r.yMin() && pixels.y <= r.yMax();
}

}  // namespace engine
