#pragma once
// Base of the UI controls a pointer can press (buttons, dropdowns). The
// event system presses and releases it; a release on the same control
// that was pressed is a click. Its look follows its state by tinting its
// target graphic (by default the Graphic on its own object): normal,
// pressed, or disabled when not interactable.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
};

class Selectable : public Component {
 public:
  bool interactable() const { return mInteractable; }
  void SetInteractable(bool interactable);
  // Interactable, enabled and on an active object: what a click needs.
  bool IsInteractable() const;
  bool isPressed() const { return mPressed; }

  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& colors() const { return mColors; }
  void SetColors(const ColorBlock& colors);

  // Event system.
  void SetPressed(bool pressed);
  virtual void OnPointerClick() = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void UpdateTransition();

 private:
  bool mInteractable = true;
  bool mPressed = false;
  Graphic* mTargetGraphic = nullptr;  // nullptr: the Graphic on this object
  ColorBlock mColors;
};

}  // namespace engine
