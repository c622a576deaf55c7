#pragma once
// Base of every drawn UI element (images, texts): a colour on the 0..1
// scale, a tint that buttons set for their pressed and disabled looks, and
// whether the element catches pointers (raycastTarget). An element without
// a RectTransform on its object has no area and catches nothing.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return mColor; }
  void SetColor(Color color) { mColor = color; }
  // Multiplies the colour when drawn; white unless a Selectable sets it.
  Color tint() const { return mTint; }
  void SetTint(Color tint) { mTint = tint; }
  Color drawColor() const;
  bool raycastTarget() const { return mRaycastTarget; }
  void SetRaycastTarget(bool target) { mRaycastTarget = target; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // Whether this element catches a pointer at the screen point: enabled on
  // an active object, a raycast target, and the point inside its rectangle.
  bool Raycast(Vector2 screenPixels) const;

 private:
  Color mColor = Color::White();
  Color mTint = Color::White();
  bool mRaycastTarget = true;
};

}  // namespace engine
