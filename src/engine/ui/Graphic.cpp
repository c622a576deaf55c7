/*
 * Works out a drawn element's final colour and, through the RectTransform on its own object, its
 * root canvas and whether a screen point hits it.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::drawColor() const {
  return {mColor.r * mTint.r, mColor.g * mTint.g, mColor.b * mTint.b, mColor.a * mTint.a};
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
  const RectTransform* rect = rectTransform();
  return rect ? rect->rootCanvas() : nullptr;
}

bool Graphic::Raycast(Vector2 screenPixels) const {
  // Flags come first, so only elements able to catch a pointer pay for the layout walk.
  if (!mRaycastTarget || !isActiveAndEnabled() || IsDestroyed()) return false;
  const RectTransform* rect = rectTransform();
  return rect && rect->ContainsScreenPoint(screenPixels);
}

}  // namespace engine
