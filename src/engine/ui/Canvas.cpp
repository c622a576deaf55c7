/*
 * Works out which part of the screen a canvas covers and how many pixels one canvas unit takes.
 * Both are computed on each call from the current screen size, so nothing needs refreshing after a
 * resize; the area comes first and the canvas size builds on it. Enabling and disabling keep the
 * event system's list of canvases in step.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Canvas::SetReferenceResolution(Vector2 pixels, float matchWidthOrHeight) {
  mScaleMode = ScaleMode::ScaleWithScreenSize;
  mReferenceResolution = pixels;
  SetMatchWidthOrHeight(matchWidthOrHeight);
}

Vector2 Canvas::screenSize() const { return Engine::Current().screenSize(); }

Rect Canvas::screenArea() const {
  const Vector2 screen = screenSize();
  const bool shaped = mKeepReferenceShape && mScaleMode == ScaleMode::ScaleWithScreenSize &&
                      mReferenceResolution.x > 0 && mReferenceResolution.y > 0 && screen.y > 0;
  // With a 1080 × 1920 reference on a 1920 × 1080 screen the column is 607.5 wide; centred, it
  // starts at pixel 656 and rounds to 608.
  const float columnWidth = shaped ? screen.y * mReferenceResolution.x / mReferenceResolution.y : screen.x;
  if (columnWidth >= screen.x) return {0, 0, screen.x, screen.y};
  // Whole pixels, so that the column's edges are crisp.
  const float left = std::floor((screen.x - columnWidth) * mColumnAlignment);
  return {left, 0, std::round(columnWidth), screen.y};
}

float Canvas::scaleFactor() const {
  if (mScaleMode == ScaleMode::ConstantPixelSize) return mConstantScaleFactor > 0 ? mConstantScaleFactor : 1.0f;
  const Vector2 screen = screenArea().size();
  if (mReferenceResolution.x <= 0 || mReferenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float logWidth = std::log2(screen.x / mReferenceResolution.x);
  const float logHeight = std::log2(screen.y / mReferenceResolution.y);
  if (mShrinkToFit) return std::exp2(std::min(logWidth, logHeight));
  // Ratios 0.5 and 2 have logs -1 and 1, so a match of 0.5 blends to 0 and a factor of 1.
  return std::exp2(Lerp(logWidth, logHeight, mMatchWidthOrHeight));
}

Vector2 Canvas::size() const { return screenArea().size() / scaleFactor(); }

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (const Canvas* above = o->GetComponent<Canvas>(); above && above->enabled()) return false;
  return true;
}

void Canvas::OnEnable() {
  // A canvas brings the event system to life: its clicks need dispatching.
  mRegisteredWith = &Engine::Current();
  mRegisteredWith->System<EventSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
  // Uses the engine remembered at enabling, so removal reaches the same list even if the current
  // engine has changed.
  if (mRegisteredWith) mRegisteredWith->System<EventSystem>().RemoveCanvas(*this);
  mRegisteredWith = nullptr;
}

}  // namespace engine
