/*
 * Keeps a control's state and shows it as a tint on its target graphic. The setters store their
 * change first and then call UpdateTransition, which picks the colour from the stored flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  mInteractable = interactable;
  if (!interactable) mPressed = false;
  UpdateTransition();
}

bool Selectable::IsInteractable() const { return mInteractable && isActiveAndEnabled() && !IsDestroyed(); }

Graphic* Selectable::targetGraphic() const {
  return mTargetGraphic ? mTargetGraphic : gameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Must run before the assignment, while targetGraphic still finds the old graphic; otherwise
  // that one would keep its last tint.
  if (Graphic* old = targetGraphic()) old->SetTint(Color::White());
  mTargetGraphic = graphic;
  UpdateTransition();
}

void Selectable::SetColors(const ColorBlock& colors) {
  mColors = colors;
  UpdateTransition();
}

void Selectable::SetPressed(bool pressed) {
  // A press is dropped unless the control is interactable; a release is accepted in any state.
  mPressed = pressed && IsInteractable();
  UpdateTransition();
}

void Selectable::UpdateTransition() {
  Graphic* graphic = targetGraphic();
  if (!graphic) return;
  // Not interactable wins over pressed.
  graphic->SetTint(!mInteractable ? mColors.disabledColor : mPressed ? mColors.pressedColor : mColors.normalColor);
}

void Selectable::OnEnable() { UpdateTransition(); }

void Selectable::OnDisable() {
  mPressed = false;
  // A press held on a control that goes away must not click anything later.
  if (Engine::HasCurrent()) Engine::Current().System<EventSystem>().Forget(*this);
  UpdateTransition();
}

}  // namespace engine
